/*
 * Scales a colour's saturation by going to HSV and back. The HSV parts sit in static fields shared
 * by all callers, so each call overwrites the last one's.
 */
#include "game/frame/ExtensionMethods.h"

#include <cmath>

#include "engine/math/Color.h"

namespace game {

float ExtensionMethods::colorH = 0.0f;
float ExtensionMethods::colorS = 0.0f;
float ExtensionMethods::colorV = 0.0f;

namespace {

// HSV to RGB without clamping, so a saturation above 1 overshoots.
glm::vec4 HsvToRgbUnclamped(float h, float s, float v) {
  // Wraps the hue into one turn: 1.25 becomes 0.25, so sector is 1.5, i is 1 and f is 0.5.
  h = h - std::floor(h);
  const float sector = h * 6.0f;
  const int i = static_cast<int>(std::floor(sector)) % 6;
  const float f = sector - std::floor(sector);
  const float p = v * (1.0f - s);
  const float q = v * (1.0f - s * f);
  const float t = v * (1.0f - s * (1.0f - f));
  switch (i) {
    case 0:
      return {v, t, p, 1.0f};
    case 1:
      return {q, v, p, 1.0f};
    case 2:
      return {p, v, t, 1.0f};
    case 3:
      return {p, q, v, 1.0f};
    case 4:
      return {t, p, v, 1.0f};
    default:
      return {v, p, q, 1.0f};
  }
}

}  // namespace

glm::vec4 ExtensionMethods::MultiplySaturation(const glm::vec4& color, float multiplication) {
  engine::RgbToHsv(color, &colorH, &colorS, &colorV);
  // The input's alpha is dropped: the result's is 1.
  return HsvToRgbUnclamped(colorH, colorS * multiplication, colorV);
}

}  // namespace game
