#include "engine/camera/GeometryUtility.h"

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/math/Bounds.h"

namespace engine {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
  return CalculateFrustumPlanes(camera.viewProjection());
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const glm::mat4& m) {
  // Rows of the matrix (glm stores columns): a clip-space point is inside when
  // -w <= x, y, z <= w, which gives each plane as row 3 plus or minus row 0, 1 or 2.
  auto row = [&](int i) { return glm::vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
  const glm::vec4 r3 = row(3);
  const glm::vec4 eq[6] = {r3 + row(0), r3 - row(0), r3 + row(1),
                           r3 - row(1), r3 + row(2), r3 - row(2)};
  std::array<Plane, 6> planes;
  for (int i = 0; i < 6; ++i) {
    glm::vec3 n(eq[i]);
    float len = glm::length(n);
    planes[i] = len > 0.0f ? Plane(n / len, eq[i].w / len) : Plane(glm::vec3(0.0f), 0.0f);
  }
  return planes;
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const glm::vec3& min,
                                     const glm::vec3& max) {
  for (const Plane& p : planes) {
    const glm::vec3& n = p.normal();
    // The corner furthest along the normal; if even that is behind, the whole box is.
    glm::vec3 far{n.x >= 0.0f ? max.x : min.x, n.y >= 0.0f ? max.y : min.y,
                  n.z >= 0.0f ? max.z : min.z};
    if (glm::dot(n, far) + p.distance() < 0.0f) return false;
  }
  return true;
}

bool GeometryUtility::TestPlanesAABB(std::span<const Plane> planes, const Bounds& bounds) {
  return TestPlanesAABB(planes, bounds.min(), bounds.max());
}

}  // namespace engine
