// The index against a brute-force model through builds, refits, incremental inserts, removals
// and rebuilds.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <vector>

#include "engine/physics/SphereBvh.h"

using engine::SphereBvh;

namespace {

struct ModelSphere {
  glm::vec3 center;
  float radius;
  uint32_t layerBit;
  bool trigger;
  bool live;
};

class SphereBvhModel : public ::testing::Test {
 protected:
  std::mt19937 rng{20240611};
  std::vector<ModelSphere> model;
  SphereBvh bvh;

  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  glm::vec3 Point(float extent) {
    return {Uniform(-extent, extent), Uniform(-extent, extent), Uniform(-extent, extent)};
  }
  SphereBvh::Filter RandomFilter() {
    static const uint32_t masks[] = {0xffffffffu, 1u, 2u, 1u | 4u, 0u};
    return SphereBvh::Filter{masks[Pick(5)], Pick(2) == 0};
  }

  uint32_t Add(const glm::vec3& c, float r) {
    ModelSphere s{c, r, 1u << Pick(3), Pick(5) == 0, true};
    uint32_t id = static_cast<uint32_t>(model.size());
    for (uint32_t i = 0; i < model.size(); ++i)
      if (!model[i].live) {
        id = i;  // reuse freed ids, as the world does
        break;
      }
    if (id == model.size()) model.push_back(s);
    model[id] = s;
    bvh.Insert(id, s.center, s.radius, s.layerBit, s.trigger);
    return id;
  }
  uint32_t RandomLive() {
    for (;;) {
      uint32_t id = static_cast<uint32_t>(Pick(static_cast<int>(model.size())));
      if (model[id].live) return id;
    }
  }

  void CheckRays(int count, float extent) {
    for (int k = 0; k < count; ++k) {
      SCOPED_TRACE(k);
      glm::vec3 o = Point(extent * 1.5f);
      glm::vec3 d = glm::normalize(Point(extent) - o + glm::vec3(1e-3f));
      float maxDistance = Pick(4) == 0 ? Uniform(0.0f, extent) : 1e30f;
      CheckRay(o, d, maxDistance, RandomFilter());
    }
  }

  // The nearest hit and every sphere on the ray, against the spheres' own ray test.
  void CheckRay(const glm::vec3& o, const glm::vec3& d, float maxDistance, SphereBvh::Filter f) {
    float bestT = maxDistance;
    bool found = false;
    std::set<uint32_t> all;
    for (uint32_t i = 0; i < model.size(); ++i) {
      const ModelSphere& s = model[i];
      SphereBvh::Prim p{s.center, s.radius, s.layerBit, i, s.trigger};
      float t;
      if (!s.live || !f.Accepts(p) || !SphereBvh::RaySphere(o, d, s.center, s.radius, t) ||
          t > maxDistance)
        continue;
      all.insert(i);
      if (t <= bestT) {
        bestT = t;
        found = true;
      }
    }
    SphereBvh::RayHit hit;
    ASSERT_EQ(bvh.RaycastNearest(o, d, maxDistance, f, hit), found);
    if (found) {
      EXPECT_EQ(hit.distance, bestT);
      EXPECT_TRUE(all.count(hit.id));
    }
    std::set<uint32_t> visited;
    bvh.RaycastVisit(o, d, maxDistance, f, [&](const SphereBvh::Prim& p, float) {
      EXPECT_TRUE(visited.insert(p.id).second) << "visited twice";
      return maxDistance;
    });
    EXPECT_EQ(visited, all);
  }

  void CheckOverlaps(int count, float extent) {
    for (int k = 0; k < count; ++k) {
      glm::vec3 c = Point(extent);
      float r = Uniform(0.0f, extent * 0.3f);
      SphereBvh::Filter f = RandomFilter();
      std::set<uint32_t> expected, got;
      for (uint32_t i = 0; i < model.size(); ++i) {
        const ModelSphere& s = model[i];
        SphereBvh::Prim p{s.center, s.radius, s.layerBit, i, s.trigger};
        glm::vec3 l = s.center - c;
        if (s.live && f.Accepts(p) && glm::dot(l, l) < (s.radius + r) * (s.radius + r))
          expected.insert(i);
      }
      bvh.OverlapVisit(c, r, f, [&](const SphereBvh::Prim& p) {
        got.insert(p.id);
        return true;
      });
      EXPECT_EQ(got, expected);
    }
  }
};

TEST_F(SphereBvhModel, MatchesBruteForceThroughEdits) {
  const float extent = 30.0f;
  for (int i = 0; i < 1500; ++i) Add(Point(extent), Uniform(0.2f, 1.5f));
  bvh.Commit();
  CheckRays(200, extent);
  CheckOverlaps(50, extent);

  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    // A worm's worth of small moves, a few far jumps, some removals, additions, re-layering.
    for (int i = 0; i < 40; ++i) {
      uint32_t id = RandomLive();
      model[id].center += Point(0.6f);
      bvh.Update(id, model[id].center, model[id].radius);
    }
    for (int i = 0; i < 5; ++i) {
      uint32_t id = RandomLive();
      model[id].center = Point(extent);
      model[id].radius = Uniform(0.2f, 1.5f);
      bvh.Update(id, model[id].center, model[id].radius);
    }
    for (int i = 0; i < 12; ++i) {
      uint32_t id = RandomLive();
      model[id].live = false;
      bvh.Remove(id);
    }
    for (int i = 0; i < 15; ++i) Add(Point(extent), Uniform(0.2f, 1.5f));
    for (int i = 0; i < 10; ++i) {
      uint32_t id = RandomLive();
      model[id].layerBit = 1u << Pick(3);
      model[id].trigger = !model[id].trigger;
      bvh.SetFilter(id, model[id].layerBit, model[id].trigger);
    }
    // Edits to spheres still waiting to go in.
    uint32_t fresh = Add(Point(extent), 1.0f);
    model[fresh].center = Point(extent);
    model[fresh].layerBit = 2u;
    bvh.Update(fresh, model[fresh].center, 1.0f);
    bvh.SetFilter(fresh, 2u, model[fresh].trigger);
    bvh.Commit();
    size_t live = std::count_if(model.begin(), model.end(), [](auto& s) { return s.live; });
    ASSERT_EQ(bvh.size(), live);
    CheckRays(60, extent);
    CheckOverlaps(15, extent);
  }
  EXPECT_LT(bvh.depth(), 60);
}

TEST_F(SphereBvhModel, EditsBeforeTheFirstCommitAndRemovalOfPending) {
  Add({0, 0, 5}, 1.0f);
  Add({0, 0, 10}, 1.0f);
  Add({0, 0, 15}, 1.0f);
  bvh.Update(1, {0, 0, 20}, 2.0f);
  model[1].center = {0, 0, 20};
  model[1].radius = 2.0f;
  bvh.Remove(0);
  model[0].live = false;
  EXPECT_EQ(bvh.size(), 2u);
  SphereBvh::RayHit hit;
  EXPECT_FALSE(bvh.RaycastNearest({0, 0, 0}, {0, 0, 1}, 1e30f, {}, hit)) << "nothing built yet";
  bvh.Commit();
  ASSERT_TRUE(bvh.RaycastNearest({0, 0, 0}, {0, 0, 1}, 1e30f, {}, hit));
  EXPECT_EQ(hit.id, 2u);
  EXPECT_FLOAT_EQ(hit.distance, 14.0f);
  CheckRays(50, 20.0f);
}

TEST_F(SphereBvhModel, DegenerateLayouts) {
  // Every centre in one place, then all on one line: the build must still split and stay shallow.
  for (int i = 0; i < 500; ++i) Add({1, 2, 3}, 0.5f);
  for (int i = 0; i < 500; ++i) Add({0, 0, static_cast<float>(i) * 0.25f}, 0.5f);
  bvh.Commit();
  EXPECT_LT(bvh.depth(), 60);
  CheckRays(100, 60.0f);
  SphereBvh::RayHit hit;
  ASSERT_TRUE(bvh.RaycastNearest({1, 2, -10}, {0, 0, 1}, 1e30f, {}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 12.5f);
}

TEST_F(SphereBvhModel, RaysLyingOnABoxFaceSeeTheSpheresTheyTouch) {
  // A grid level: unit spheres on whole-number centres, and axis-aligned rays half a unit off
  // the centres, exactly on the faces of the boxes around them. Whether such a ray reaches a
  // sphere it touches must depend on the sphere alone, not on how the boxes happen to lie.
  for (int x = 0; x < 12; ++x)
    for (int y = 0; y < 12; ++y)
      for (int z = 0; z < 3; ++z)
        Add({static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)}, 0.5f);
  bvh.Commit();
  const SphereBvh::Filter all{0xffffffffu, true};
  const glm::vec3 dirs[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  for (const glm::vec3& d : dirs)
    for (float a = -0.5f; a <= 12.0f; a += 0.5f)
      for (float b = -0.5f; b <= 3.0f; b += 0.5f) {
        // The two coordinates across the ray; along it the ray starts outside the grid.
        glm::vec3 o = d.x != 0.0f   ? glm::vec3(d.x > 0 ? -5.0f : 20.0f, a, b)
                      : d.y != 0.0f ? glm::vec3(a, d.y > 0 ? -5.0f : 20.0f, b)
                                    : glm::vec3(a, b, d.z > 0 ? -5.0f : 20.0f);
        SCOPED_TRACE(testing::Message() << "from " << o.x << "," << o.y << "," << o.z);
        CheckRay(o, d, 1e30f, all);
      }
}

TEST_F(SphereBvhModel, ManyMovesTriggerARebuild) {
  for (int i = 0; i < 400; ++i) Add(Point(10.0f), 0.5f);
  bvh.Commit();
  int before = bvh.rebuildCount();
  // Scatter a quarter of the spheres far apart: their leaves' boxes balloon.
  for (int i = 0; i < 100; ++i) {
    model[i].center = Point(200.0f);
    bvh.Update(static_cast<uint32_t>(i), model[i].center, 0.5f);
  }
  bvh.Commit();
  EXPECT_GT(bvh.rebuildCount(), before);
  CheckRays(100, 100.0f);
}

}  // namespace
