/*
 * SetProgress stores a target, and Update walks `current` towards it while isUpdated is set,
 * passing each value through the curve to the image.
 */
#include "game/ui/UIProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void UIProgressBar::OnCloned(const engine::CloneMap& map) {
  map.Remap(fillerImg);
}

void UIProgressBar::SetFill(float fill) {
  progress_ = fill;
  if (engine::ui::Image* image = fillerImg.get()) image->SetFillAmount(fill);
}

void UIProgressBar::SetProgress(float progress, bool instant) {
  target = std::clamp(progress, 0.0f, 1.0f);
  if (instant) {
    current = target;
    SetFill(curve.Evaluate(target));
  } else {
    isUpdated = true;
  }
}

void UIProgressBar::ResetProgress() {
  target = 0.0f;
  current = 0.0f;
  SetFill(0.0f);
}

void UIProgressBar::Update() {
  if (!isUpdated) return;
  const float distance = target - current;
  // Ends the move one frame after arrival, or at once when the target is already this close.
  if (std::abs(distance) <= EPSILON) {
    isUpdated = false;
    return;
  }
  const float step = speed * engine::Time::deltaTime();
  // With speed 1 and a 0.02 s frame, 0.20 moves to 0.22 for a target of 0.50; copysign turns the
  // step downwards for a lower target. The last step lands exactly on the target, so it never
  // overshoots.
  current = std::abs(distance) <= step ? target : current + std::copysign(step, distance);
  SetFill(curve.Evaluate(current));
}

}  // namespace game
