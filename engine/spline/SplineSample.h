#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

// Everything a query at one percent yields. forward and up are unit and perpendicular.
struct SplineSample {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  float size = 1.0f;
  glm::vec4 color{1.0f};
  float percent = 0.0f;

  // Right is cross(up, forward).
  glm::vec3 right() const;
  // Look rotation of forward and up.
  glm::quat rotation() const;
};

}  // namespace engine
