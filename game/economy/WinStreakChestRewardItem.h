#pragma once
// The win-streak chest's view of one reward, also used by the reward screen:
// a RewardItem that remembers the reward it shows.
#include <memory>

#include "game/economy/RewardItem.h"

namespace game {

class RewardData;

class WinStreakChestRewardItem : public RewardItem {
 public:
  // Shows the reward's icon and "x" + its count, and keeps it.
  void SetReward(std::shared_ptr<RewardData> reward);
  const std::shared_ptr<RewardData>& Reward() const { return reward_; }

 private:
  std::shared_ptr<RewardData> reward_;
};

}  // namespace game
