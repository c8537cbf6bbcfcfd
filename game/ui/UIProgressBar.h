#pragma once
// A fill bar that moves towards a target fraction at `speed` (fractions of the
// bar per second of game time); `curve` maps the moving value to the image's
// fill, so a bar can ease in and out of its target.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace engine::ui {
class Image;
}

namespace game {

class UIProgressBar : public engine::Component {
 public:
  static constexpr float EPSILON = 0.001f;

  float speed = 1.0f;
  engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::Ref<engine::ui::Image> fillerImg;
  // Also set directly by the rank bar.
  float target = 0.0f;
  float current = 0.0f;
  bool isUpdated = false;

  void OnCloned(const engine::CloneMap& map) override;
  void Update() override;

  // `progress` is clamped to 0..1.
  void SetProgress(float progress, bool instant);
  // Empty at once; a move under way finds nothing left to do next frame.
  void ResetProgress();
  // The fill amount last set.
  float Progress() const { return progress_; }

 private:
  void SetFill(float fill);
  float progress_ = 0.0f;
};

}  // namespace game
