/*
 * Checks the queries of Spline on curves whose answers can be worked out by hand. Small point
 * lists become splines, and their positions, directions, lengths and travelled distances are
 * compared within tolerances. Percent runs from 0 to 1 in proportion to arc length, which ties
 * PercentAtDistance, Travel and CalculateLength together. Edits go into the stored points and
 * reach the queries through a rebuild, so the order of edit, rebuild and query matters in the
 * later tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "engine/core/Log.h"
#include "engine/spline/Spline.h"

namespace {

using engine::Spline;
using engine::SplinePoint;

Spline MakeSpline(const std::vector<glm::vec3>& positions) {
  std::vector<SplinePoint> points;
  for (const glm::vec3& p : positions) points.push_back(SplinePoint{.position = p});
  return Spline(points);
}

// The tolerance applies to each component on its own; 0 demands an exact match.
void ExpectVec(const glm::vec3& expected, const glm::vec3& actual, float tol = 1e-5f) {
  EXPECT_NEAR(expected.x, actual.x, tol);
  EXPECT_NEAR(expected.y, actual.y, tol);
  EXPECT_NEAR(expected.z, actual.z, tol);
}

// Both lists have a polyline length of 4. On the straight one percent is x / 4; the other turns at
// point 2.
const std::vector<glm::vec3> kStraight = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}};
const std::vector<glm::vec3> kRightAngle = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}};

TEST(Spline, StraightLineDistancesAreExact) {
  // Uneven spacing must not bend the line or the distance mapping either.
  const std::vector<glm::vec3> lines[] = {
      kStraight,
      {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}, {3.5f, 0, 0}, {4, 0, 0}},
      {{0, 0, 0}, {4, 0, 0}}};
  for (const auto& line : lines) {
    Spline s = MakeSpline(line);
    ASSERT_NEAR(4.0f, s.CalculateLength(), 1e-4f);
    // 0.125 is exact in binary, so d reaches 4 without drift and the end point is tested too.
    for (float d = 0.0f; d <= 4.0f; d += 0.125f) {
      ExpectVec({d, 0, 0}, s.EvaluatePosition(s.PercentAtDistance(d)), 1e-4f);
      ExpectVec({1, 0, 0}, s.EvaluateForward(d / 4.0f));
    }
    float moved = 0;
    float p = s.Travel(0.0f, 1.5f, &moved);
    EXPECT_NEAR(1.5f, s.EvaluatePosition(p).x, 1e-4f);
    EXPECT_NEAR(1.5f, moved, 1e-6f);
    // Goes from x = 1.5 back to 0.5; moved carries the sign of the direction travelled.
    p = s.Travel(p, -1.0f, &moved);
    EXPECT_NEAR(0.5f, s.EvaluatePosition(p).x, 1e-4f);
    EXPECT_NEAR(-1.0f, moved, 1e-6f);
  }
}

TEST(Spline, TravelClampsAtTheEnds) {
  Spline s = MakeSpline(kStraight);
  float moved = 0;
  // Percent 0.75 is x = 3, so only 1 of the 5 units asked for is left, and moved reports that 1.
  EXPECT_EQ(1.0f, s.Travel(0.75f, 5.0f, &moved));
  EXPECT_NEAR(1.0f, moved, 1e-5f);
  EXPECT_EQ(0.0f, s.Travel(0.25f, -5.0f, &moved));
  EXPECT_NEAR(-1.0f, moved, 1e-5f);
  EXPECT_EQ(0.0f, s.Travel(0.0f, -1.0f, &moved));
  EXPECT_EQ(0.0f, moved);
  EXPECT_EQ(1.0f, s.Travel(2.0f, 0.0f, &moved));  // out-of-range percents are clamped
  ExpectVec({4, 0, 0}, s.EvaluatePosition(1.0f));
  ExpectVec({0, 0, 0}, s.EvaluatePosition(-3.0f));
}

TEST(Spline, RightAngleLengthMatchesTravelledDistance) {
  Spline s = MakeSpline(kRightAngle);
  const float length = s.CalculateLength();
  // Through the corner point the curve swings slightly wide, so a little over the polyline.
  EXPECT_GT(length, 4.0f);
  EXPECT_LT(length, 4.1f);

  // Every Travel step of 0.01 must cover a 0.01 chord: percent is uniform in arc length.
  float p = 0.0f, walked = 0.0f;
  glm::vec3 prev = s.EvaluatePosition(0.0f);
  int steps = 0;
  // Travel returns exactly 1 when it reaches the end, which stops the loop. The last step may be
  // shorter than 0.01, so the chord is compared with moved, and the step count below is rounded
  // up.
  while (p < 1.0f) {
    float moved = 0;
    p = s.Travel(p, 0.01f, &moved);
    glm::vec3 here = s.EvaluatePosition(p);
    ASSERT_NEAR(moved, glm::length(here - prev), 1e-4f) << "at percent " << p;
    walked += glm::length(here - prev);
    prev = here;
    ++steps;
  }
  EXPECT_NEAR(length, walked, 1e-4f);
  EXPECT_EQ(static_cast<int>(std::ceil(length / 0.01f)), steps);

  EXPECT_NEAR(length * 0.5f, s.CalculateLength(0.25f, 0.75f), 1e-5f);
  EXPECT_NEAR(length * 0.5f, s.CalculateLength(0.75f, 0.25f), 1e-5f);
  // Travel undoes CalculateLength: the distance between 0.3 and 0.8 leads from 0.3 to 0.8 again.
  EXPECT_NEAR(0.8f, s.Travel(0.3f, s.CalculateLength(0.3f, 0.8f)), 1e-6f);
}

TEST(Spline, RightAnglePassesThroughItsPointsWithEndForwards) {
  Spline s = MakeSpline(kRightAngle);
  for (int i = 0; i < s.PointCount(); ++i) {
    ExpectVec(kRightAngle[static_cast<size_t>(i)], s.EvaluatePosition(s.PercentOfPoint(i)), 1e-4f);
  }
  // The first and last segments are straight.
  EXPECT_NEAR(1.0f, s.PercentOfPoint(1) * s.CalculateLength(), 1e-4f);
  ExpectVec({1, 0, 0}, s.EvaluateForward(0.0f));
  ExpectVec({0, 1, 0}, s.EvaluateForward(1.0f));
  // At the corner the curve heads along the bisector of the incoming +x and the outgoing +y.
  ExpectVec(glm::normalize(glm::vec3(1, 1, 0)), s.EvaluateForward(s.PercentOfPoint(2)), 1e-4f);

  for (float p = 0.0f; p <= 1.0f; p += 0.05f) {
    engine::SplineSample sample = s.Evaluate(p);
    EXPECT_NEAR(1.0f, glm::length(sample.forward), 1e-5f);
    EXPECT_NEAR(1.0f, glm::length(sample.up), 1e-5f);
    EXPECT_NEAR(0.0f, glm::dot(sample.forward, sample.up), 1e-5f);
    EXPECT_EQ(0.0f, sample.position.z);
    // The rotation turns local +z into forward and local +y into up.
    glm::quat q = s.EvaluateRotation(p);
    ExpectVec(sample.forward, q * glm::vec3(0, 0, 1), 1e-4f);
    ExpectVec(sample.up, q * glm::vec3(0, 1, 0), 1e-4f);
  }
}

TEST(Spline, UpFollowsNormalsOrFallsBackDeterministically) {
  std::vector<SplinePoint> points;
  for (const glm::vec3& p : kRightAngle) {
    // The normal has length 2 and stands at right angles to the plane of the curve, so up is this
    // normal scaled to length 1 at each percent tested.
    points.push_back(SplinePoint{.position = p, .normal = {0, 0, -2}});
  }
  Spline withNormals(points);
  for (float p : {0.0f, 0.4f, 0.6f, 1.0f}) ExpectVec({0, 0, -1}, withNormals.EvaluateUp(p));

  // No normals: +y where it is usable, a fixed perpendicular where forward is +y.
  Spline bare = MakeSpline(kRightAngle);
  ExpectVec({0, 1, 0}, bare.EvaluateUp(0.0f));
  glm::vec3 endUp = bare.EvaluateUp(1.0f);
  EXPECT_NEAR(0.0f, glm::dot(endUp, glm::vec3(0, 1, 0)), 1e-5f);
  EXPECT_NEAR(1.0f, glm::length(endUp), 1e-5f);
  // Zero tolerance between two separately built splines: equal points must give the very same
  // fallback.
  ExpectVec(endUp, MakeSpline(kRightAngle).EvaluateUp(1.0f), 0.0f);
}

TEST(Spline, SizeAndColorInterpolate) {
  Spline s({SplinePoint{.position = {0, 0, 0}, .size = 1.0f, .color = {1, 0, 0, 1}},
            SplinePoint{.position = {0, 0, 2}, .size = 3.0f, .color = {0, 0, 1, 0}}});
  EXPECT_NEAR(2.0f, s.EvaluateSize(0.5f), 1e-5f);
  // A quarter of the way along, red and alpha have dropped from 1 to 0.75 and blue has risen from
  // 0 to 0.25.
  glm::vec4 c = s.EvaluateColor(0.25f);
  EXPECT_NEAR(0.75f, c.r, 1e-5f);
  EXPECT_NEAR(0.25f, c.b, 1e-5f);
  EXPECT_NEAR(0.75f, c.a, 1e-5f);
}

TEST(Spline, EditsTakeEffectOnlyAfterRebuild) {
  Spline s = MakeSpline(kRightAngle);
  const float length = s.CalculateLength();
  const uint64_t version = s.version();

  ASSERT_TRUE(s.SetPoint(4, SplinePoint{.position = {2, 3, 0}}));
  EXPECT_EQ(glm::vec3(2, 3, 0), s.points()[4].position);
  // A plain edit does not mark the spline dirty, so the queries below still answer from the last
  // build.
  EXPECT_FALSE(s.IsDirty());
  ExpectVec({2, 2, 0}, s.EvaluatePosition(1.0f));
  EXPECT_EQ(length, s.CalculateLength());

  // RebuildLate only sets the mark. The version has to be read before the first query, since that
  // query does the build and raises it.
  s.RebuildLate();
  EXPECT_TRUE(s.IsDirty());
  EXPECT_EQ(version, s.version());
  ExpectVec({2, 3, 0}, s.EvaluatePosition(1.0f));  // the query rebuilt first
  EXPECT_FALSE(s.IsDirty());
  EXPECT_NEAR(length + 1.0f, s.CalculateLength(), 1e-4f);
  EXPECT_EQ(version + 1, s.version());

  s.AddPoint(SplinePoint{.position = {2, 4, 0}});
  s.RebuildLate();
  // The first call builds and clears the mark, so the second does nothing and the version goes up
  // by one, not two.
  s.RebuildIfDirty();
  s.RebuildIfDirty();
  EXPECT_EQ(version + 2, s.version());
  ExpectVec({2, 4, 0}, s.EvaluatePosition(1.0f));

  ASSERT_TRUE(s.RemovePoint(0));
  s.Rebuild();
  ExpectVec({1, 0, 0}, s.EvaluatePosition(0.0f));
}

TEST(Spline, BadEditsAreRefusedWithAWarning) {
  engine::LogCapture logs;
  Spline s = MakeSpline(kStraight);
  EXPECT_FALSE(s.SetPoint(5, SplinePoint{}));
  EXPECT_FALSE(s.SetPoint(-1, SplinePoint{}));
  EXPECT_FALSE(s.RemovePoint(9));
  EXPECT_EQ(5, s.PointCount());
  EXPECT_TRUE(logs.Contains("SetPoint index 5 is out of range", engine::LogLevel::Warn));

  // The index is in range, so only the value is bad. Point 2 lies at percent 0.5 of the straight
  // line, the spot evaluated below.
  s.SetPoint(2, SplinePoint{.position = {NAN, 0, 0}});
  s.Rebuild();
  EXPECT_TRUE(logs.Contains("non-finite", engine::LogLevel::Warn));
  EXPECT_TRUE(std::isfinite(s.CalculateLength()));
  EXPECT_TRUE(std::isfinite(s.EvaluatePosition(0.5f).x));
}

TEST(Spline, DegenerateSplinesGiveFiniteResults) {
  // No points, one point, a coincident pair, doubled ends, and a line that folds back on itself.
  // The first three have no length and no direction of their own, yet forward and up must still be
  // perpendicular unit vectors.
  const std::vector<glm::vec3> cases[] = {{},
                                          {{1, 2, 3}},
                                          {{1, 1, 1}, {1, 1, 1}},
                                          {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
                                          {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}};
  for (const auto& c : cases) {
    Spline s = MakeSpline(c);
    for (float p : {0.0f, 0.3f, 0.5f, 1.0f}) {
      engine::SplineSample sample = s.Evaluate(p);
      // The sum is finite only if no component is NaN or infinite.
      EXPECT_TRUE(std::isfinite(sample.position.x + sample.position.y + sample.position.z));
      EXPECT_NEAR(1.0f, glm::length(sample.forward), 1e-5f);
      EXPECT_NEAR(1.0f, glm::length(sample.up), 1e-5f);
      EXPECT_NEAR(0.0f, glm::dot(sample.forward, sample.up), 1e-5f);
    }
    EXPECT_TRUE(std::isfinite(s.Travel(0.5f, 1.0f)));
  }
  // Repeated points do not stop distances being exact.
  Spline dup = MakeSpline({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  EXPECT_NEAR(2.0f, dup.CalculateLength(), 1e-5f);
  ExpectVec({1.5f, 0, 0}, dup.EvaluatePosition(0.75f), 1e-4f);
}

TEST(Spline, TransformBuildsInWorldSpace) {
  Spline s = MakeSpline(kStraight);
  // The 90 degree turn takes +x to -z, so the end at x = 4, scaled to 8, lands at z = 10 - 8 = 2,
  // and distance 3 lands at z = 7.
  s.SetTransform({.position = {0, 0, 10},
                  .rotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)),
                  .scale = glm::vec3(2.0f)});
  EXPECT_NEAR(4.0f, s.CalculateLength(), 1e-4f);  // not yet rebuilt
  s.Rebuild();
  EXPECT_NEAR(8.0f, s.CalculateLength(), 1e-4f);
  ExpectVec({0, 0, 7}, s.EvaluatePosition(s.PercentAtDistance(3.0f)), 1e-4f);
  ExpectVec({0, 0, -1}, s.EvaluateForward(0.5f));
}

}  // namespace
