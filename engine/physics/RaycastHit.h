#pragma once
#include <glm/vec3.hpp>

namespace engine {

class SphereCollider;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, out of the sphere at `point`
  float distance = 0.0f;   // from the ray's origin, along its normalised direction
  // Valid for the rest of the frame: a destroyed collider goes at the end of it.
  SphereCollider* collider = nullptr;
};

}  // namespace engine
