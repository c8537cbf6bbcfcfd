#pragma once
// One tab of the cosmetics shop: a card per item of its data, grouped in one
// grid per item group; buying for coins (gems in the currency test's
// variant), ad items, equipping. The tab's title is also the key under which
// the name of its equipped item is kept.
//
// An ad item becomes owned only when its ad answers Success: the clicked card
// is remembered for the answer and becomes the current one then; a failed or
// missing ad leaves the tab as it was.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/TideRVResult.h"

namespace engine {
class GameObject;
}

namespace game {

class ShopItemButton;
class ShopItemData;
class SkinShopDataSo;

class SkinShopTab : public engine::Component {
 public:
  std::string title;
  // Receives one grid per item group.
  engine::Ref<engine::GameObject> itemsParent;
  std::shared_ptr<SkinShopDataSo> skinData;
  // Makes the grid of a group under the parent (a bare object when empty).
  std::function<engine::GameObject*(engine::GameObject& parent, const std::string& groupTitle)>
      gridTemplate;
  // Makes a card under its grid (a bare card when empty).
  std::function<ShopItemButton*(engine::GameObject& grid)> cardTemplate;

  const std::string& Title() const { return title; }
  const std::vector<std::shared_ptr<ShopItemData>>& ItemDatas() const;
  const std::vector<engine::Ref<ShopItemButton>>& ItemButtons() const { return itemButtons_; }
  ShopItemButton* CurrentItemButton() const { return currentItemButton_.get(); }
  const std::string& ActiveItemName() const { return activeItemName_; }

  void Load();
  void OnItemButtonClicked(ShopItemButton* card);
  void EquipShopItem();
  void OnRewardedAd(TideRVResult result, ShopItemButton* card);
  ShopItemData* GetUnlockableItem() const;
  void CheckUnlockAbleItem(const ShopItemData& data);

  // The sink id of a purchase: "<AnalyticID>_" + the name, trimmed.
  static std::string PurchaseId(const ShopItemData& item);

 private:
  std::vector<engine::Ref<ShopItemButton>> itemButtons_;
  std::vector<engine::Ref<engine::GameObject>> grids_;
  std::string activeItemName_;
  engine::Ref<ShopItemButton> currentItemButton_;
};

}  // namespace game
