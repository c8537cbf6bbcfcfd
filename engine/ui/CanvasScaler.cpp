/*
 * Computes the canvas scale from the screen size and draws a new version stamp on every setter
 * call, enable and disable, by which Canvas notices that its cached scale is out of date.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>

#include "engine/core/Screen.h"
#include "engine/ui/UIStamp.h"

namespace engine::ui {

CanvasScaler::CanvasScaler() : version_(NextUIStamp()) {}

void CanvasScaler::Touch() {
  version_ = NextUIStamp();
}

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
  mode_ = m;
  Touch();
}
void CanvasScaler::SetReferenceResolution(glm::vec2 r) {
  // At least 1 per axis, because ScaleFactorFor divides by it.
  reference_ = glm::max(r, glm::vec2(1.0f));
  Touch();
}
void CanvasScaler::SetMatchWidthOrHeight(float m) {
  match_ = std::clamp(m, 0.0f, 1.0f);
  Touch();
}
void CanvasScaler::SetConstantScaleFactor(float f) {
  constant_ = f > 0.0f ? f : 1.0f;
  Touch();
}

float CanvasScaler::ScaleFactorFor(glm::vec2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constant_;
  if (screen.x <= 0 || screen.y <= 0) return 1.0f;
  float logW = std::log2(screen.x / reference_.x);
  float logH = std::log2(screen.y / reference_.y);
  // With reference 1080x1920, screen 2160x1920 and match 0.5, the logs are 1 and 0, giving 2^0.5,
  // about 1.41.
  return std::exp2(logW + (logH - logW) * match_);
}

float CanvasScaler::scaleFactor() const {
  return ScaleFactorFor(
      {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

}  // namespace engine::ui
