/*
 * Pulses the alpha of a set of images, on a clock of its own, between a start and a stop. Both go
 * through FadeOut, which sets alpha to 0 at once and switches the images on or off.
 */
#include "game/challenges/ChallengeWarning.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace game {

void ChallengeWarning::Start() {
  isStart_ = false;
  // Children are searched only if no images were set beforehand.
  if (gradientImages.empty())
    for (engine::Transform* child : transform().children())
      if (auto* image = child->gameObject().GetComponent<engine::ui::Image>())
        gradientImages.emplace_back(image);
  for (auto& image : gradientImages)
    if (image) image->SetAlpha(0.0f);
}

void ChallengeWarning::StartChallengeWarning() {
  if (isStart_) return;
  isStart_ = true;
  FadeOut(true);
  current_ = 0.0f;
}

void ChallengeWarning::StopChallengeWarning() {
  isStart_ = false;
  FadeOut(false);
}

void ChallengeWarning::FadeOut(bool active) {
  for (auto& image : gradientImages)
    if (image) {
      image->SetAlpha(0.0f);
      image->gameObject().SetActive(active);
    }
}

void ChallengeWarning::Update() {
  if (!isStart_) return;
  current_ += engine::Time::deltaTime();
  // Triangle wave: 0 -> 1 -> 0 every two cycles.
  const float phase = std::fmod(current_ / cycle, 2.0f);
  // With a cycle of 1 s, 1.25 s in gives phase 1.25 and alpha 0.75.
  const float alpha = phase <= 1.0f ? phase : 2.0f - phase;
  for (auto& image : gradientImages)
    if (image) image->SetAlpha(alpha);
}

}  // namespace game
