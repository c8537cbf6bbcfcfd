#pragma once
// The trophy of a won level: the coin icon bounces and the level's coins are
// paid (by `payCoins`, a blast from the coin icon), then the trophy swells and
// flies to the board.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class LeaderboardLevelCompleteAnimation : public engine::Component {
 public:
  float trophyMoveDuration = 0.5f;
  float bounceScale = 1.1f;
  float bounceDuration = 0.3f;
  float coinDelay = 1.0f;
  engine::Ref<engine::ui::RectTransform> trophyStartTf, trophyTargetTf, moveTrophyTf, coinTf;
  std::vector<engine::Ref<engine::ui::Image>> trophyImages;
  // Pays the level's coins; called once per run of the animation.
  std::function<void()> payCoins;

  engine::Routine AnimationRoutine();
};

// OutBack easing with the given overshoot (1.70158 is the common one).
float EaseOutBack(float t, float overshoot = 1.70158f);

}  // namespace game
