#include "game/core/ExtensionMethods.h"

#include "engine/math/Color.h"

namespace game {

float ExtensionMethods::colorH = 0.0f;
float ExtensionMethods::colorS = 0.0f;
float ExtensionMethods::colorV = 0.0f;

glm::vec4 ExtensionMethods::MultiplySaturation(const glm::vec4& color, float multiplication) {
  engine::RgbToHsv(color, &colorH, &colorS, &colorV);
  return engine::HsvToRgbUnclamped(colorH, colorS * multiplication, colorV);
}

}  // namespace game
