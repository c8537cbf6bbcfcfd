#pragma once
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class SphereCollider;

struct RaycastHit {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, out of the collider at `point`
  float distance = 0.0f;   // from the ray's origin, along its normalised direction
  // Valid for the rest of the frame: a destroyed collider goes at the end of it.
  SphereCollider* collider = nullptr;
  // The collider hit, of whatever shape (a box or a mesh leaves `collider` null). Same lifetime.
  Collider* shape = nullptr;
};

}  // namespace engine
