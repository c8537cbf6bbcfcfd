#pragma once
// A small view of one reward: its icon and amount. The win-streak chest's
// view also remembers the reward it shows (the reward screen's views).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class RewardData;

class RewardItem : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> rewardIcon;
  engine::Ref<engine::ui::Text> rewardCount;

  // Shows the sprite and the text, "x" first when `showX`.
  void SetRewardItem(const std::string& image, const std::string& text, bool showX);
  const std::string& ShownText() const { return shownText_; }
  void OnCloned(const engine::CloneMap& map) override;

 private:
  std::string shownText_;
};

class WinStreakChestRewardItem : public RewardItem {
 public:
  // Shows the reward's icon and "x" + its count, and keeps it.
  void SetReward(std::shared_ptr<RewardData> reward);
  const std::shared_ptr<RewardData>& Reward() const { return reward_; }

 private:
  std::shared_ptr<RewardData> reward_;
};

}  // namespace game
