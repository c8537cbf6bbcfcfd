#pragma once
// Frustum planes and box tests for culling.
#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <span>

#include "engine/math/Plane.h"

namespace engine {

class Bounds;
class Camera;

class GeometryUtility {
 public:
  // Left, right, bottom, top, near, far; normals point into the frustum.
  static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
  // From a GL-convention view-projection matrix (clip depth -1..1).
  static std::array<Plane, 6> CalculateFrustumPlanes(const glm::mat4& viewProjection);
  // False only when the box lies wholly outside one of the planes: a box that straddles a plane
  // counts as visible, and a large box near a frustum corner may pass although it is outside, as
  // is usual for this test.
  static bool TestPlanesAABB(std::span<const Plane> planes, const glm::vec3& min,
                             const glm::vec3& max);
  static bool TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds);
};

}  // namespace engine
