/*
 * Inverts the map by solving p' = m * p + t for p, which gives inv * p' - inv * t.
 */
#include "engine/ui/Affine2.h"

#include <cmath>
#include <glm/glm.hpp>

namespace engine::ui {

Affine2 Affine2::Inverse() const {
  float det = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  if (std::abs(det) < 1e-12f) return {};
  glm::mat2 inv = glm::inverse(m);
  return {inv, -(inv * t)};
}

}  // namespace engine::ui
