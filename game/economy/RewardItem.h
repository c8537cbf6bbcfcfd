#pragma once
// A small view of one reward: its icon and amount.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace game {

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

}  // namespace game
