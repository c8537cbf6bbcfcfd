/*
 * Fades a group of graphics together by scaling the alpha each had in Awake. Fade and FadeWithEase
 * stop the running routine and start a new one that sets the alpha once a frame, on unscaled time.
 * Graphics added after Awake are not in the list and do not fade.
 */
#include "game/core/UIFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Graphic.h"

namespace game {

void UIFade::Awake() {
  for (engine::ui::Graphic* g : gameObject().GetComponentsInChildren<engine::ui::Graphic>(true))
    uiElements_.emplace_back(g, g->alpha());
}

void UIFade::SetAlpha(float alpha) {
  // Scaling keeps relative transparency: a graphic authored at 0.5 shows 0.25 at alpha 0.5.
  for (auto& [graphic, original] : uiElements_)
    if (engine::ui::Graphic* g = graphic.get()) g->SetAlpha(original * alpha);
}

void UIFade::Fade(bool fadeIn, float duration, std::function<void()> callBack) {
  // Two routines would overwrite each other's alpha; a fade stopped midway never reaches its
  // callback.
  StopAllRoutines();
  StartRoutine(
      SmoothFade(fadeIn ? 0.0f : 1.0f, fadeIn ? 1.0f : 0.0f, duration, std::move(callBack)));
}

void UIFade::FadeWithEase(bool fadeIn, float duration, engine::Ease ease) {
  StopAllRoutines();
  StartRoutine(EasedFade(fadeIn ? 0.0f : 1.0f, fadeIn ? 1.0f : 0.0f, duration, ease));
}

engine::Routine UIFade::SmoothFade(float from, float to, float duration,
                                   std::function<void()> callBack) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
    // Smoothstep, slow at both ends: t = 0.25 gives about 0.156.
    const float k = t * t * (3.0f - 2.0f * t);
    SetAlpha(k * to + (1.0f - k) * from);
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  if (callBack) callBack();
  SetAlpha(to);
}

engine::Routine UIFade::EasedFade(float from, float to, float duration, engine::Ease ease) {
  float elapsed = 0.0f;
  while (elapsed < duration) {
    SetAlpha(from + (to - from) * engine::Evaluate(ease, elapsed / duration));
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::NextFrame{};
  }
  // The loop ends without drawing the final value, so it is set here; a zero duration comes
  // straight to this line.
  SetAlpha(to);
}

}  // namespace game
