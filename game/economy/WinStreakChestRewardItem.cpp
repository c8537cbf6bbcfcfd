#include "game/economy/WinStreakChestRewardItem.h"

#include <fmt/format.h>

#include "game/economy/RewardData.h"

namespace game {

void WinStreakChestRewardItem::SetReward(std::shared_ptr<RewardData> reward) {
  reward_ = std::move(reward);
  if (reward_) SetRewardItem(reward_->Icon(), fmt::format("{}", reward_->Count()), true);
}

}  // namespace game
