/*
 * Pins down the rotation conventions: angles in degrees, +z forward, +y up, and Euler angles
 * applied about z, then x, then y. Rotations are mostly judged by where they send an axis or by
 * the angle between them, because q and -q are the same turn with different components. The
 * degenerate inputs, such as parallel, opposite or zero vectors, must still give a usable unit
 * quaternion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/Quat.h"

namespace {

using engine::Euler;

constexpr glm::vec3 kX(1, 0, 0), kY(0, 1, 0), kZ(0, 0, 1);

void ExpectVec(const glm::vec3& expected, const glm::vec3& actual, float tol = 1e-5f) {
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

// Failed normalization shows up as NaN, infinity or a length away from 1, and this catches all
// three.
bool IsFiniteUnit(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w) &&
         std::fabs(glm::length(q) - 1.0f) < 1e-5f;
}

struct EulerCase {
  glm::vec3 degrees;
  glm::vec3 input;
  glm::vec3 expected;
};

TEST(Quat, EulerRotatesAxesInZThenXThenYOrder) {
  // For (90, 90, 0) the pitch takes +z to -y, and the yaw about y leaves that alone. With yaw
  // first, +z would go to +x and stay there.
  const EulerCase cases[] = {
      {{0, 90, 0}, kZ, kX},
      {{0, 90, 0}, kX, -kZ},
      {{90, 0, 0}, kZ, -kY},
      {{90, 0, 0}, kY, kZ},
      {{0, 0, 90}, kX, kY},
      {{0, 0, 90}, kY, -kX},
      {{-90, 0, 0}, kZ, kY},
      {{0, 180, 0}, kZ, -kZ},
      // Combined: these differ under any other order.
      {{90, 90, 0}, kZ, -kY},
      {{90, 90, 0}, kY, kX},
      {{0, 90, 90}, kX, kY},
      {{0, 90, 90}, kY, kZ},
      {{90, 0, 90}, kX, kZ},
      {{90, 0, 90}, kY, -kX},
  };
  for (const EulerCase& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "euler " << c.degrees.x << "," << c.degrees.y << "," << c.degrees.z);
    ExpectVec(c.expected, Euler(c.degrees) * c.input);
  }
}

TEST(Quat, EulerIsYTimesXTimesZ) {
  const glm::vec3 angles[] = {{30, 45, 60}, {-20, 170, 5}, {89, -91, 270}};
  // In a quaternion product the rightmost factor acts first, so Y * X * Z turns about z before the
  // others.
  for (const glm::vec3& a : angles) {
    glm::quat expected =
        engine::AngleAxis(a.y, kY) * engine::AngleAxis(a.x, kX) * engine::AngleAxis(a.z, kZ);
    EXPECT_LT(engine::Angle(expected, Euler(a.x, a.y, a.z)), 1e-3f);
  }
}

TEST(Quat, ToEulerRecoversAnglesInZeroTo360) {
  ExpectVec({10, 20, 30}, engine::ToEuler(Euler(10, 20, 30)), 1e-3f);
  // Angles come back wrapped: -10 as 350, -60 as 300 and 361 as 1.
  ExpectVec({350, 300, 1}, engine::ToEuler(Euler(-10, -60, 361)), 1e-3f);
  // Pitch beyond 90 comes back as an equivalent triple; the rotation is what must survive.
  const glm::vec3 angles[] = {{120, 30, 40}, {90, 30, 0}, {-90, 45, 10}, {0, 0, 0}, {45, 359, 180}};
  for (const glm::vec3& a : angles) {
    // At a pitch of 90 or -90, yaw and roll turn about the same axis, so many triples describe one
    // rotation. That is why the rebuilt rotation is compared and not the angles.
    glm::vec3 e = engine::ToEuler(Euler(a));
    for (int i = 0; i < 3; ++i) {
      EXPECT_GE(e[i], 0.0f);
      // The range is half open: a full turn has to be reported as 0.
      EXPECT_LT(e[i], 360.0f);
    }
    EXPECT_LT(engine::Angle(Euler(a), Euler(e)), 1e-2f) << a.x << "," << a.y << "," << a.z;
  }
}

TEST(Quat, LookRotationMapsZToForwardAndYToUp) {
  glm::quat q = engine::LookRotation(kX, kY);
  ExpectVec(kX, q * kZ);
  ExpectVec(kY, q * kY);
  ExpectVec(-kZ, q * kX);  // right = cross(up, forward)

  glm::vec3 f = glm::normalize(glm::vec3(1, 2, 3));
  q = engine::LookRotation(f, kY);
  ExpectVec(f, q * kZ);
  // The up hint is not perpendicular to this forward, so the result can't map +y onto it exactly.
  // It must keep forward exact and tilt up to a right angle on the upper side.
  EXPECT_NEAR(0.0f, glm::dot(q * kY, f), 1e-5f);
  EXPECT_GT((q * kY).y, 0.0f);

  // Without a direction to look in, the answer is the identity; glm's constructor takes w first.
  EXPECT_EQ(glm::quat(1, 0, 0, 0), engine::LookRotation(glm::vec3(0.0f)));
}

TEST(Quat, LookRotationWithParallelUpIsFiniteAndDeterministic) {
  const glm::vec3 forwards[] = {kY, -kY, {0, 5, 0}, kX};
  for (const glm::vec3& f : forwards) {
    // With up along forward their cross product is zero, so right has to come from some other
    // axis.
    glm::quat q = engine::LookRotation(f, f);
    EXPECT_TRUE(IsFiniteUnit(q));
    ExpectVec(glm::normalize(f), q * kZ);
    // Exact equality on purpose: the fallback must pick the same axis for the same input, or an
    // object could flip between frames.
    EXPECT_EQ(q, engine::LookRotation(f, f));
  }
  // Looking straight up is a pitch of -90 degrees.
  EXPECT_LT(engine::Angle(Euler(-90, 0, 0), engine::LookRotation(kY)), 1e-3f);
}

TEST(Quat, FromToRotationHandlesOppositeVectors) {
  const glm::vec3 vs[] = {kZ, kX, kY, -kY, glm::normalize(glm::vec3(1, 2, 3))};
  for (const glm::vec3& v : vs) {
    // Opposite vectors also have a zero cross product, and any perpendicular axis would do for the
    // half turn.
    glm::quat q = engine::FromToRotation(v, -v);
    EXPECT_TRUE(IsFiniteUnit(q));
    ExpectVec(-v, q * v);
  }
  // Turning round from +z is a yaw, so up stays up.
  ExpectVec(kY, engine::FromToRotation(kZ, -kZ) * kY);
  // The target has length 3, and its length must not affect the turn.
  ExpectVec(kY, engine::FromToRotation(kZ, kY * 3.0f) * kZ);
}

TEST(Quat, RotateTowardsStepsByAtMostTheGivenAngle) {
  glm::quat target = Euler(0, 90, 0);
  glm::quat q = engine::RotateTowards(glm::quat(1, 0, 0, 0), target, 30.0f);
  EXPECT_NEAR(30.0f, engine::Angle(glm::quat(1, 0, 0, 0), q), 1e-3f);
  EXPECT_NEAR(60.0f, engine::Angle(q, target), 1e-3f);
  // Just 60 degrees remain, less than the 100 allowed, so the target itself is returned without
  // overshoot or rounding.
  EXPECT_EQ(target, engine::RotateTowards(q, target, 100.0f));
  EXPECT_LT(engine::Angle(Euler(0, 45, 0), engine::Slerp(glm::quat(1, 0, 0, 0), target, 0.5f)),
            1e-3f);
}

}  // namespace
