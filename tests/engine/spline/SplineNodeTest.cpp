// The curve's point editing for bound nodes: a set position that keeps the
// point's tangent, percent to point index, and a node that moves its points.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplineNode.h"

using namespace engine;

namespace {

// Points lie one unit apart, so with n above 1 point i sits at percent i / (n - 1).
Spline Straight(int n) {
  std::vector<SplinePoint> p(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) p[static_cast<size_t>(i)].position = {static_cast<float>(i), 0, 0};
  return Spline(p);
}

TEST(SplinePoints, ASetPositionCarriesTheTangentAlong) {
  Spline s = Straight(3);
  SplinePoint head = s.points()[2];
  head.tangent = {0, 2, 0};
  s.SetPoint(2, head);
  ASSERT_TRUE(s.SetPointPosition(2, {2, 5, 0}));
  EXPECT_EQ(s.points()[2].position, glm::vec3(2, 5, 0));
  EXPECT_EQ(s.points()[2].tangent, glm::vec3(0, 2, 0));
  s.Rebuild();
  EXPECT_NEAR(glm::distance(s.EvaluatePosition(1.0f), glm::vec3(2, 5, 0)), 0.0f, 1e-4f);
  // Forward has to lie along +y, the kept tangent; the straight direction from point 1 would give
  // 5 / sqrt(26), about 0.98, and fail.
  EXPECT_NEAR(glm::dot(s.EvaluateForward(1.0f), glm::vec3(0, 1, 0)), 1.0f, 1e-3f);
  EXPECT_FALSE(s.SetPointPosition(3, {0, 0, 0})) << "out of range";
}

TEST(SplinePoints, PercentToPointIndexNamesThePointPassed) {
  Spline s = Straight(5);  // points at 0, 0.25, 0.5, 0.75, 1
  struct Case {
    float percent;
    int index;
  };
  // The result is the last point at or before the percent: 0.6 is past 0.5 but short of 0.75,
  // which gives 2. Percents outside 0 to 1 give the first or last index.
  for (const Case c : {Case{-1.0f, 0}, Case{0.0f, 0}, Case{0.2f, 0}, Case{0.25f, 1}, Case{0.6f, 2},
                       Case{0.99f, 3}, Case{1.0f, 4}, Case{2.0f, 4}})
    EXPECT_EQ(s.PercentToPointIndex(c.percent), c.index) << c.percent;
  // An empty spline yields 0 as well, so the result alone does not prove that there is a point to
  // index.
  EXPECT_EQ(Spline().PercentToPointIndex(0.5f), 0);
}

TEST(SplineNode, MovesItsConnectedPointsInTheirSpace) {
  Engine engine{EngineConfig{1.0 / 60.0}};
  Spline s = Straight(3);
  GameObject* owner = GameObject::Create("Owner");
  owner->transform().SetPosition({10, 0, 0});
  GameObject* nodeObject = GameObject::Create("Node");
  auto* node = nodeObject->AddComponent<SplineNode>();
  // One Push feeds two targets: point 1 in the owner's space, where (11, 3, 0) less the owner's
  // (10, 0, 0) is (1, 3, 0), and a callback that gets the world position.
  node->Connect(s, 1, &owner->transform());
  glm::vec3 written{0.0f};
  node->Connect(0, [&](int, const glm::vec3& w) { written = w; });
  nodeObject->transform().SetPosition({11, 3, 0});
  node->Push();
  EXPECT_EQ(s.points()[1].position, glm::vec3(1, 3, 0)) << "in the owner's space";
  EXPECT_EQ(written, glm::vec3(11, 3, 0));
  DestroyImmediate(owner);
  node->Push();  // its space is gone: nothing is written
  // A fallback to world space would show up here as (11, 3, 0).
  EXPECT_EQ(s.points()[1].position, glm::vec3(1, 3, 0));
}

}  // namespace
