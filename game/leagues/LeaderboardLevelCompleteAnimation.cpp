/*
 * Plays a won level's reward as one coroutine: the coin icon swells, payCoins is called and, after
 * a pause, the moving trophy swells and flies to its target. Each stage awaits the one before, and
 * missing objects skip their stage.
 */
#include "game/leagues/LeaderboardLevelCompleteAnimation.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

engine::Routine ScaleTo(engine::Ref<engine::ui::RectTransform> rt, float to, float duration,
                        float overshoot) {
  // Returns at once, so the awaiting sequence simply goes on.
  if (!rt) co_return;
  const float from = rt->transform().localScale().x;
  for (float t = 0.0f; rt && t < duration; t += engine::Time::deltaTime()) {
    const float k = EaseOutBack(std::clamp(t / duration, 0.0f, 1.0f), overshoot);
    rt->transform().SetLocalScale(glm::vec3(from + (to - from) * k));
    co_await engine::NextFrame{};
  }
  // The loop ends before k reaches 1; this sets the exact final scale.
  if (rt) rt->transform().SetLocalScale(glm::vec3(to));
}

}  // namespace

float EaseOutBack(float t, float overshoot) {
  const float c3 = overshoot + 1.0f;
  const float u = t - 1.0f;
  // With overshoot 2, t = 0.5 gives 1 - 0.375 + 0.5 = 1.125; the ends are exactly 0 and 1.
  return 1.0f + c3 * u * u * u + overshoot * u * u;
}

engine::Routine LeaderboardLevelCompleteAnimation::AnimationRoutine() {
  engine::ui::RectTransform* moving = moveTrophyTf.get();
  if (moving) {
    moving->gameObject().SetActive(true);
    // A previous run leaves the trophy hidden and at bounceScale, so both are reset.
    moving->transform().SetLocalScale(glm::vec3(1));
    if (trophyStartTf) {
      moving->transform().SetPosition(trophyStartTf->transform().position());
      moving->SetSizeDelta(trophyStartTf->sizeDelta());
    }
  }
  if (coinTf) coinTf->transform().SetLocalScale(glm::vec3(1));
  co_await ScaleTo(coinTf, bounceScale, bounceDuration, 2.0f);
  if (payCoins) payCoins();
  co_await engine::Seconds{coinDelay};
  co_await ScaleTo(moveTrophyTf, bounceScale, bounceDuration, 2.0f);
  if (moveTrophyTf && trophyTargetTf) {
    const glm::vec3 from = moveTrophyTf->transform().position();
    for (float t = 0.0f; t < trophyMoveDuration; t += engine::Time::deltaTime()) {
      if (!moveTrophyTf || !trophyTargetTf) co_return;
      const float k = std::clamp(t / trophyMoveDuration, 0.0f, 1.0f);
      // The target is read every frame, so the flight still ends on it if it moves.
      moveTrophyTf->transform().SetPosition(from +
                                            (trophyTargetTf->transform().position() - from) * k);
      co_await engine::NextFrame{};
    }
  }
  if (moveTrophyTf) moveTrophyTf->gameObject().SetActive(false);
}

}  // namespace game
