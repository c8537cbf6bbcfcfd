#pragma once
// The win-streak chest's view of one reward, also used by the reward screen:
// a RewardItem that remembers the reward it shows.
#include <cstddef>
#include <memory>
#include <vector>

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

// The i-th view of a list that grows on demand: each new one is a copy of the
// first beside it, or, with none to copy, a fresh view named `name` under
// `parent`.
WinStreakChestRewardItem* RewardViewAt(std::vector<engine::Ref<WinStreakChestRewardItem>>& views,
                                       size_t i, engine::GameObject& parent, const char* name);

}  // namespace game
