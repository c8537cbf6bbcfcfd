/*
 * Derives a sample's sideways axis and orientation from its forward and up vectors.
 */
#include "engine/spline/SplineSample.h"

#include <glm/geometric.hpp>

#include "engine/math/Quat.h"

namespace engine {

glm::vec3 SplineSample::right() const {
  return glm::cross(up, forward);
}

glm::quat SplineSample::rotation() const {
  return LookRotation(forward, up);
}

}  // namespace engine
