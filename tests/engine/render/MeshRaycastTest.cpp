/*
 * Casts rays at placed meshes and compares the distance to the nearest face, measured in lengths
 * of the ray's direction.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRaycast.h"

namespace engine {
namespace {

// The matrix works from right to left: the half-size of 1 becomes 4 along x, the turn lays that
// along z, and the cube then moves to x = 10. It spans x 9 to 11 and z -4 to 4, so the ray from z
// = 20 travels 16, and a direction of length 2 reaches x = 9 after 4.5.
TEST(MeshRaycast, NearestFaceOfAPlacedCubeInTheRaysUnits) {
  const auto cube = MakeCubeMesh({2, 2, 2});
  // Moved to x = 10, turned a quarter about y and stretched to 4 along x.
  const glm::mat4 place = glm::translate(glm::mat4(1.0f), {10, 0, 0}) *
                          glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), {0, 1, 0}) *
                          glm::scale(glm::mat4(1.0f), {4, 1, 1});
  const struct {
    const char* what;
    Ray ray;
    float maxDistance;
    bool hit;
    float distance;
  } cases[] = {
      {"head on along +x: the stretch lies along z", {{0, 0, 0}, {1, 0, 0}}, 100, true, 9},
      {"along -z onto the stretched side", {{10, 0, 20}, {0, 0, -1}}, 100, true, 16},
      {"a direction twice as long halves the distance", {{0, 0, 0}, {2, 0, 0}}, 100, true, 4.5f},
      {"just past the top edge", {{0, 1.01f, 0}, {1, 0, 0}}, 100, false, 0},
      {"pointing away", {{0, 0, 0}, {-1, 0, 0}}, 100, false, 0},
      {"beyond the longest distance", {{0, 0, 0}, {1, 0, 0}}, 8.9f, false, 0},
      {"from inside: the face it leaves through", {{10, 0, 0}, {1, 0, 0}}, 100, true, 1},
  };
  for (const auto& c : cases) {
    float d = -1.0f;
    EXPECT_EQ(RaycastMesh(*cube, place, c.ray, c.maxDistance, d), c.hit) << c.what;
    if (c.hit) {
      EXPECT_NEAR(d, c.distance, 1e-4f) << c.what;
    }
  }
}

TEST(MeshRaycast, NothingToHit) {
  const Ray ray{{0, 0, -5}, {0, 0, 1}};
  float d = -1.0f;
  EXPECT_FALSE(RaycastMesh(Mesh{}, glm::mat4(1.0f), ray, 100, d));
  // A matrix that flattens the mesh cannot be inverted.
  EXPECT_FALSE(RaycastMesh(*MakeSphereMesh(), glm::scale(glm::mat4(1.0f), {1, 0, 1}), ray, 100, d));
  // A miss leaves the distance as it was, so callers must look at the returned flag first.
  EXPECT_EQ(d, -1.0f);
  // The same ray and sphere do hit once the matrix can be inverted: 5 - 0.5 = 4.5.
  EXPECT_TRUE(RaycastMesh(*MakeSphereMesh(), glm::mat4(1.0f), ray, 100, d));
  EXPECT_NEAR(d, 4.5f, 1e-4f);
}

}  // namespace
}  // namespace engine
