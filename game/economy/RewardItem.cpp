/*
 * Fills a reward view's icon and amount text, tolerating either one missing.
 */
#include "game/economy/RewardItem.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"

namespace game {

void RewardItem::SetRewardItem(const std::string& image, const std::string& text, bool showX) {
  shownText_ = showX ? "x" + text : text;
  // An empty image name leaves the sprite as it was.
  if (engine::ui::Image* icon = rewardIcon.get())
    if (!image.empty()) icon->SetSprite(engine::ui::SpriteFactory::Default().Get(image));
  if (engine::ui::Text* count = rewardCount.get()) count->SetText(shownText_);
}

// A copied view must point at its own icon and text, not the source's.
void RewardItem::OnCloned(const engine::CloneMap& map) {
  map.Remap(rewardIcon);
  map.Remap(rewardCount);
}

}  // namespace game
