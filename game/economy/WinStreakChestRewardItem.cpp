/*
 * Fills reward views and grows lists of them, so a caller can ask for view i without sizing the
 * list first.
 */
#include "game/economy/WinStreakChestRewardItem.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "game/economy/RewardData.h"

namespace game {

void WinStreakChestRewardItem::SetReward(std::shared_ptr<RewardData> reward) {
  reward_ = std::move(reward);
  // A null reward is stored, but the icon and count shown before stay.
  if (reward_) SetRewardItem(reward_->Icon(), fmt::format("{}", reward_->Count()), true);
}

WinStreakChestRewardItem* RewardViewAt(std::vector<engine::Ref<WinStreakChestRewardItem>>& views,
                                       size_t i, engine::GameObject& parent, const char* name) {
  // Index 2 of an empty list makes three views: one from scratch, then two copies of it.
  while (views.size() <= i) {
    WinStreakChestRewardItem* made = nullptr;
    if (!views.empty() && views.front())
      made = engine::Instantiate(*views.front().get(), views.front()->transform().parent());
    if (!made)
      made = engine::GameObject::Create(name, &parent.transform())
                 ->AddComponent<WinStreakChestRewardItem>();
    views.emplace_back(made);
  }
  return views[i].get();
}

}  // namespace game
