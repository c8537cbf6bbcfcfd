/*
 * Checks box and plane arithmetic against numbers worked out by hand. A Bounds is built from two
 * corners with FromMinMax or from a centre and full size with the constructor, and the tests read
 * both views back after it grows. A Plane holds the points p where dot(normal, p) + distance is 0,
 * which fixes the signs expected below.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"

namespace {

using engine::Bounds;

void ExpectVec(const glm::vec3& expected, const glm::vec3& actual, float tol = 1e-5f) {
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

TEST(Bounds, EncapsulateAndExpand) {
  Bounds b = Bounds::FromMinMax({0, 0, 0}, {1, 1, 1});
  // Just the faces the point lies beyond may move: x grows to 3 and y drops to -1, while z 0.5 is
  // already covered.
  b.Encapsulate(glm::vec3(3, -1, 0.5f));
  ExpectVec({0, -1, 0}, b.min());
  ExpectVec({3, 1, 1}, b.max());
  b.Encapsulate(glm::vec3(1, 0, 0.5f));  // already inside: no change
  ExpectVec({3, 2, 1}, b.size());

  // Centre 5 and size 2 span z 4 to 6, so the union reaches from 0 to 6.
  b.Encapsulate(Bounds({0, 0, 5}, {2, 2, 2}));
  ExpectVec({-1, -1, 0}, b.min());
  ExpectVec({3, 1, 6}, b.max());

  // The amount is added to the size, so each face moves by half of it.
  b.Expand(2.0f);
  ExpectVec({-2, -2, -1}, b.min());
  ExpectVec({6, 4, 8}, b.size());
  ExpectVec({1, 0, 3}, b.center());
  ExpectVec({3, 2, 4}, b.extents());
}

TEST(Bounds, QueriesAndTransform) {
  Bounds b({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(b.Contains({1, 1, 1}));
  EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
  // Faces count as part of the box: spans -1 to 1 and 1 to 3 touch, and that is an intersection.
  EXPECT_TRUE(b.Intersects(Bounds({2, 0, 0}, {2, 2, 2})));
  EXPECT_FALSE(b.Intersects(Bounds({2.1f, 0, 0}, {2, 2, 2})));
  ExpectVec({1, 0.5f, -1}, b.ClosestPoint({5, 0.5f, -3}));

  float t = -1;
  // The direction has length 2, yet t is the distance 4 to the face at x -1 and not the multiplier
  // 2.
  ASSERT_TRUE(b.IntersectRay({-5, 0, 0}, {2, 0, 0}, &t));
  EXPECT_NEAR(4.0f, t, 1e-5f);
  // A ray starting inside reports 0, not the distance to where it leaves.
  ASSERT_TRUE(b.IntersectRay({0, 0, 0}, {0, 1, 0}, &t));
  EXPECT_EQ(0.0f, t);
  EXPECT_FALSE(b.IntersectRay({-5, 0, 0}, {-1, 0, 0}, &t));
  EXPECT_FALSE(b.IntersectRay({-5, 3, 0}, {1, 0, 0}, &t));

  Bounds box({1, 0, 0}, {4, 2, 6});
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(0, 10, 0)) *
                glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The quarter turn about y takes the centre (1, 0, 0) to (0, 0, -1) and swaps the x and z sizes,
  // 4 and 6; the translation then adds 10 to y.
  Bounds moved = engine::TransformBounds(m, box);
  ExpectVec({0, 10, -1}, moved.center());
  ExpectVec({6, 2, 4}, moved.size());
}

TEST(Plane, DistanceSideAndRaycast) {
  // The first argument is a normal of length 2, which is normalized, and the second a point on the
  // plane, hence distance -1.
  engine::Plane ground({0, 2, 0}, glm::vec3(0, 1, 0));
  ExpectVec({0, 1, 0}, ground.normal());
  EXPECT_FLOAT_EQ(-1.0f, ground.distance());
  EXPECT_FLOAT_EQ(2.0f, ground.GetDistanceToPoint({5, 3, 5}));
  EXPECT_TRUE(ground.GetSide({0, 3, 0}));
  EXPECT_FALSE(ground.GetSide({0, -3, 0}));
  ExpectVec({4, 1, 4}, ground.ClosestPointOnPlane({4, 7, 4}));

  float enter = 0;
  EXPECT_TRUE(ground.Raycast({0, 5, 0}, {0, -2, 0}, &enter));
  EXPECT_FLOAT_EQ(4.0f, enter);
  EXPECT_FALSE(ground.Raycast({0, 5, 0}, {1, 0, 0}, &enter));
  // Pointing away is a miss, but enter is still written, as a negative distance.
  EXPECT_FALSE(ground.Raycast({0, 5, 0}, {0, 1, 0}, &enter));
  EXPECT_LT(enter, 0.0f);

  engine::Plane fromPoints({0, 0, 2}, {1, 0, 2}, {0, 1, 2});  // normal along cross(x, y) = +z
  ExpectVec({0, 0, 1}, fromPoints.normal());
  EXPECT_FLOAT_EQ(-2.0f, fromPoints.distance());
  fromPoints.Flip();
  EXPECT_FLOAT_EQ(1.0f, fromPoints.GetDistanceToPoint({0, 0, 1}));

  // Three points in a line define no normal, so the raycast has to miss.
  engine::Plane degenerate({0, 0, 0}, {1, 0, 0}, {2, 0, 0});
  EXPECT_FALSE(degenerate.Raycast({0, 1, 0}, {0, -1, 0}, &enter));
}

}  // namespace
