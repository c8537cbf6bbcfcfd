#pragma once
// The item list of one shop tab: its groups and, rebuilt whenever the data is
// enabled (loaded), the flattened list of every group's items in order with
// the empty places (null or unreadable entries) kept.
#include <memory>
#include <string>
#include <vector>

#include "game/core/CosmeticTabFile.h"
#include "game/economy/ShopItemData.h"

namespace game {

struct ShopTabGroup {
  std::string groupTitle = "Group 1";
  std::vector<std::shared_ptr<ShopItemData>> items;
  const std::vector<std::shared_ptr<ShopItemData>>& ShopItems() const { return items; }
};

class SkinShopDataSo {
 public:
  std::string title;
  CosmeticKind kind = CosmeticKind::Skin;
  std::vector<ShopTabGroup> skinGroups;

  const std::vector<ShopTabGroup>& Groups() const { return skinGroups; }
  const std::vector<std::shared_ptr<ShopItemData>>& ShopItemDatas() const { return shopItemDatas_; }
  // Rebuilds the flattened list.
  void OnEnable();

  static std::shared_ptr<SkinShopDataSo> FromFile(const CosmeticTabFile& file);

 private:
  std::vector<std::shared_ptr<ShopItemData>> shopItemDatas_;
};

}  // namespace game
