#pragma once
// One card of a shop tab: shows its item owned, for sale, locked, as an ad
// item or equipped by switching its parts on and off, and follows the item's
// purchase and unlock events while it lives. Every part is optional, so a
// card without views still keeps its state.
#include <glm/vec4.hpp>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/RewardedAdPlacementID.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class ShopItemData;
class SkinShopTab;

class ShopItemButton : public engine::Component {
 public:
  enum class State { Empty, Owned, ForSale, Locked, Ad, Equipped };

  game::RewardedAdPlacementID placementID = game::RewardedAdPlacementID::SKIN_RV;
  engine::Ref<engine::ui::Text> priceText;
  engine::Ref<engine::ui::Image> iconImg;
  engine::Ref<engine::ui::Button> button;
  engine::Ref<engine::GameObject> lockedBg, unlockBg, purchasedBg, equippedBg, equip_text,
      purchase_text, lockImage, adImage, gemImage, equippedOutline;

  game::RewardedAdPlacementID RewardedAdPlacementID() const { return placementID; }
  ShopItemData* ItemData() const { return itemData_.get(); }
  const std::shared_ptr<ShopItemData>& ItemDataShared() const { return itemData_; }
  SkinShopTab* Shop() const { return shop_; }

  // Fills the card (nothing for a null item). `gemVariant`: prices in gems.
  void LoadData(std::shared_ptr<ShopItemData> itemData, SkinShopTab* shop, bool isDefault,
                int currentRank, bool gemVariant);

  // The card states; each does its data effect first (Purchase buys an item
  // not yet owned, Unlock writes the unlock flag of a locked kind, Equip
  // equips).
  void Purchase();
  void SetPurchased() { Purchase(); }
  void Unlock();
  void Lock();
  void Ad();
  void Equip();
  void EquipSkin() { Equip(); }
  // The owned look alone, with no data effect (the card given up as current).
  void ShowOwned();

  State CurrentState() const { return state_; }
  bool Interactable() const { return interactable_; }
  glm::vec4 IconColor() const { return iconColor_; }
  const std::string& PriceString() const { return priceString_; }

  void OnDestroy() override;

 private:
  void SetInteractable(bool on);
  void SetIconColor(const glm::vec4& c);

  std::shared_ptr<ShopItemData> itemData_;
  SkinShopTab* shop_ = nullptr;
  State state_ = State::Empty;
  bool interactable_ = true;
  bool gemVariant_ = false;
  glm::vec4 iconColor_{1.0f};
  glm::vec4 itemTint_{1.0f};
  std::string priceString_;
  // Shared so that the card stays copyable as a template.
  std::shared_ptr<engine::Subscription> purchaseListener_;
  std::shared_ptr<engine::Subscription> unlockListener_;
};

}  // namespace game
