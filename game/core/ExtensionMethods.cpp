/*
 * Scales a colour's saturation by a trip through HSV: 0.6 times 2 goes back as 1.2, uncut, with
 * hue and value unchanged.
 */
#include "game/core/ExtensionMethods.h"

#include "engine/math/Color.h"

namespace game {

glm::vec4 ExtensionMethods::MultiplySaturation(const glm::vec4& color, float multiplication) {
  float colorH = 0.0f;
  float colorS = 0.0f;
  float colorV = 0.0f;
  engine::RgbToHsv(color, &colorH, &colorS, &colorV);
  return engine::HsvToRgbUnclamped(colorH, colorS * multiplication, colorV);
}

}  // namespace game
