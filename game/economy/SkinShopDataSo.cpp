/*
 * Turns the parsed records of one shop tab into groups of shop items, then flattens them in group
 * order for callers that walk the tab by index.
 */
#include "game/economy/SkinShopDataSo.h"

namespace game {

void SkinShopDataSo::OnEnable() {
  shopItemDatas_.clear();
  for (const ShopTabGroup& group : skinGroups)
    for (const auto& item : group.items) shopItemDatas_.push_back(item);
}

std::shared_ptr<SkinShopDataSo> SkinShopDataSo::FromFile(const CosmeticTabFile& file) {
  auto data = std::make_shared<SkinShopDataSo>();
  data->title = file.title;
  data->kind = file.kind;
  for (const CosmeticGroupRecord& g : file.groups) {
    ShopTabGroup group;
    group.groupTitle = g.groupTitle;
    for (const auto& record : g.items)
      group.items.push_back(record ? ShopItemData::FromRecord(file.kind, *record) : nullptr);
    data->skinGroups.push_back(std::move(group));
  }
  // Called by hand, after the groups are filled, so the flat list is ready when the data is
  // returned.
  data->OnEnable();
  return data;
}

}  // namespace game
