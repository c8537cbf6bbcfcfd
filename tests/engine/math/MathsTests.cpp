/*
 * Checks the scalar and vector helpers on fixed inputs, above all where they clamp, wrap or meet a
 * degenerate value. The SmoothDamp tests instead run a loop as a game would, feeding back both the
 * position and the velocity that the caller keeps, and check every step on the way to the target.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/Maths.h"
#include "engine/math/Vector.h"

namespace {

TEST(Maths, RoundHalfToEven) {
  // Ties go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The last cases matter because
  // casting a NaN or an out-of-range float to int is undefined in C++: too large a value is held
  // at the int maximum and NaN becomes 0.
  const struct {
    float in;
    int out;
  } cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},           {3.5f, 4},  {-0.5f, 0},
               {-1.5f, -2}, {-2.5f, -2}, {0.49f, 0},          {0.51f, 1}, {-2.6f, -3},
               {7.0f, 7},   {-0.0f, 0},  {1e12f, 2147483647}, {NAN, 0}};
  for (const auto& c : cases) EXPECT_EQ(c.out, engine::RoundHalfToEven(c.in)) << c.in;
}

TEST(Maths, SmoothDampConvergesWithoutOvershoot) {
  // The middle case takes steps five times longer than its smoothing time, where a careless
  // integrator would shoot past the target.
  const struct {
    float smoothTime, dt;
  } cases[] = {{0.3f, 1.0f / 60.0f}, {0.1f, 0.5f}, {1.0f, 0.02f}};
  for (const auto& c : cases) {
    float x = 0.0f, v = 0.0f;
    for (int i = 0; i < 2000; ++i) {
      float next = engine::SmoothDamp(x, 10.0f, &v, c.smoothTime, c.dt);
      ASSERT_GE(next, x);
      ASSERT_LE(next, 10.0f);
      x = next;
    }
    EXPECT_NEAR(10.0f, x, 1e-3f);
  }
  // Approaching from above, with a speed limit.
  float x = 5.0f, v = 0.0f;
  for (int i = 0; i < 500; ++i) {
    // The last argument caps the speed, so a step may cover at most 4 * 0.02 = 0.08.
    float next = engine::SmoothDamp(x, -5.0f, &v, 0.2f, 0.02f, 4.0f);
    ASSERT_LE(next, x);
    ASSERT_GE(next, -5.0f);
    ASSERT_LE(x - next, 4.0f * 0.02f + 1e-5f);
    x = next;
  }
  EXPECT_NEAR(-5.0f, x, 1e-3f);
}

TEST(Maths, SmoothDampVectorConvergesWithoutOvershoot) {
  glm::vec3 target(3, -4, 12), x(0.0f), v(0.0f);
  for (int i = 0; i < 1000; ++i) {
    glm::vec3 next = engine::SmoothDamp(x, target, &v, 0.25f, 0.05f);
    ASSERT_LE(glm::length(target - next), glm::length(target - x) + 1e-5f);
    // The path starts at the origin, so target is also the direction of travel, and a negative dot
    // product would mean it had gone past.
    ASSERT_GE(glm::dot(target - next, target), -1e-4f);
    x = next;
  }
  EXPECT_LT(glm::length(target - x), 1e-3f);
}

TEST(Maths, WrappingAndInterpolation) {
  EXPECT_FLOAT_EQ(0.5f, engine::Repeat(2.5f, 1.0f));
  // Wraps upwards into the range, where std::fmod would return -0.25.
  EXPECT_FLOAT_EQ(0.75f, engine::Repeat(-0.25f, 1.0f));
  // Climbs to 2 and comes back by the remaining 0.5.
  EXPECT_FLOAT_EQ(1.5f, engine::PingPong(2.5f, 2.0f));
  // 350 - 10 is 340, and the shorter way round is -20.
  EXPECT_FLOAT_EQ(-20.0f, engine::DeltaAngle(10.0f, 350.0f));
  EXPECT_FLOAT_EQ(180.0f, engine::DeltaAngle(0.0f, 180.0f));
  // Equal ends would divide by zero, so the answer is defined as 0.
  EXPECT_FLOAT_EQ(0.0f, engine::InverseLerp(2.0f, 2.0f, 5.0f));
  EXPECT_FLOAT_EQ(0.25f, engine::InverseLerp(2.0f, 6.0f, 3.0f));
  EXPECT_FLOAT_EQ(10.0f, engine::Lerp(0.0f, 10.0f, 2.0f));
  EXPECT_FLOAT_EQ(20.0f, engine::LerpUnclamped(0.0f, 10.0f, 2.0f));
  EXPECT_FLOAT_EQ(5.0f, engine::SmoothStep(0.0f, 10.0f, 0.5f));
  EXPECT_FLOAT_EQ(3.0f, engine::MoveTowards(1.0f, 3.0f, 5.0f));
}

TEST(Vector, AnglesAndTransforms) {
  const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  // A positive turn about +y takes forward to right.
  EXPECT_NEAR(90.0f, engine::SignedAngle(z, x, y), 1e-4f);
  EXPECT_NEAR(-90.0f, engine::SignedAngle(x, z, y), 1e-4f);
  EXPECT_NEAR(180.0f, engine::Angle(x, -x), 1e-4f);
  // A zero vector has no direction and must stay zero instead of turning into NaN.
  EXPECT_EQ(glm::vec3(0.0f), engine::Normalize(glm::vec3(0.0f)));
  // The normal has length 2, and the result must not depend on that length.
  EXPECT_EQ(glm::vec3(1, 0, 1), engine::ProjectOnPlane(glm::vec3(1, 5, 1), y * 2.0f));
  EXPECT_EQ(glm::vec3(1, 1, 0), engine::Reflect(glm::vec3(1, -1, 0), y));
  EXPECT_NEAR(2.0f, glm::length(engine::ClampMagnitude(glm::vec3(3, 4, 0), 2.0f)), 1e-6f);

  glm::vec3 pos(1, 2, 3), scale(2, 1, 0.5f);
  glm::quat rot = glm::angleAxis(glm::radians(90.0f), y);
  glm::vec3 p(1, 1, 1);
  // Scale comes first, giving (2, 1, 0.5), then the turn, (0.5, 1, -2), then the position, (1.5,
  // 3, 1). The inverse has to undo these in the opposite order.
  glm::vec3 world = engine::TransformPoint(pos, rot, scale, p);
  EXPECT_LT(glm::length(world - glm::vec3(1.5f, 3.0f, 1.0f)), 1e-5f);
  EXPECT_LT(glm::length(engine::InverseTransformPoint(pos, rot, scale, world) - p), 1e-5f);
  EXPECT_LT(glm::length(engine::TransformDirection(rot, z) - x), 1e-6f);
  EXPECT_LT(glm::length(engine::InverseTransformDirection(rot, x) - z), 1e-6f);
}

}  // namespace
