/*
 * Tests the seeded random generator: repeatable sequences, integer and float ranges, points in
 * spheres and circles, and shuffling. The generators have fixed seeds, so the statistical checks
 * give the same result on every run and do not fail by chance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <glm/geometric.hpp>
#include <numeric>
#include <set>
#include <vector>

#include "engine/util/Random.h"

namespace {

using engine::Random;

TEST(Random, SameSeedGivesSameSequence) {
  Random a(12345);
  Random b(12345);
  Random other(12346);
  int differences = 0;
  for (int i = 0; i < 100; ++i) {
    uint64_t v = a.NextU64();
    EXPECT_EQ(v, b.NextU64());
    // Adds 1 for a differing draw. Neighbouring seeds must give unrelated sequences, with a few
    // equal values tolerated.
    differences += v != other.NextU64();
  }
  EXPECT_GT(differences, 90);

  // Seeding again has to discard the state left by the 100 draws above.
  a.Seed(12345);
  Random fresh(12345);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.NextU64(), fresh.NextU64());
}

// Replays and --seed runs depend on these exact numbers on every platform.
TEST(Random, SequenceIsPinned) {
  // Changing how the seed is expanded or the state advanced breaks these values.
  Random r(12345);
  EXPECT_EQ(r.NextU64(), 0xbe6a36374160d49bull);
  EXPECT_EQ(r.NextU64(), 0x214aaa0637a688c6ull);
  EXPECT_EQ(r.NextU64(), 0xf69d16de9954d388ull);
}

TEST(Random, IntRangeStaysBelowMaxAndCoversRange) {
  struct Case {
    int min, max;
  };
  const Case cases[] = {{0, 1}, {0, 2}, {0, 3}, {-3, 3}, {5, 6}, {-10, -7}, {0, 7}, {100, 117}};
  Random r(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << ")");
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int v = r.Range(c.min, c.max);
      ASSERT_GE(v, c.min);
      ASSERT_LT(v, c.max);
      seen.insert(v);
    }
    // The upper bound is excluded, so [-3, 3) must produce exactly 6 distinct values, -3 to 2.
    EXPECT_EQ(seen.size(), static_cast<size_t>(c.max - c.min));
  }
  // An empty or reversed integer range returns its first argument.
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
  // The width of this range does not fit in an int, so computing max - min in int would overflow.
  for (int i = 0; i < 1000; ++i) EXPECT_LT(r.Range(INT_MIN, INT_MAX), INT_MAX);
}

TEST(Random, FloatRangeIncludesBothEnds) {
  Random r(2);
  for (int i = 0; i < 10000; ++i) {
    float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    float f = r.Range(-2.5f, 3.0f);
    ASSERT_GE(f, -2.5f);
    ASSERT_LE(f, 3.0f);
    // Unlike the integer version, the float version accepts reversed bounds and draws between
    // them.
    float reversed = r.Range(3.0f, 2.0f);
    ASSERT_GE(reversed, 2.0f);
    ASSERT_LE(reversed, 3.0f);
  }
  EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, SpherePointsAreInsideOrOnTheSurface) {
  Random r(3);
  glm::vec3 insideSum(0), onSum(0);
  glm::vec2 circleSum(0);
  const int n = 5000;
  for (int i = 0; i < n; ++i) {
    glm::vec3 in = r.InsideUnitSphere();
    glm::vec3 on = r.OnUnitSphere();
    glm::vec2 c = r.InsideUnitCircle();
    // The small margin allows for float rounding in the length.
    ASSERT_LE(glm::length(in), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(on), 1.0f, 1e-5f);
    ASSERT_LE(glm::length(c), 1.0f + 1e-6f);
    insideSum += in;
    onSum += on;
    circleSum += c;
  }
  // Spread over the whole ball, not one side of it.
  EXPECT_LT(glm::length(insideSum / float(n)), 0.05f);
  EXPECT_LT(glm::length(onSum / float(n)), 0.05f);
  EXPECT_LT(glm::length(circleSum / float(n)), 0.05f);
}

TEST(Random, ShuffleIsAPermutationAndReachesEveryOrder) {
  Random r(4);
  std::vector<int> v(50);
  std::iota(v.begin(), v.end(), 0);
  std::vector<int> shuffled = v;
  r.Shuffle(shuffled.begin(), shuffled.end());
  EXPECT_NE(shuffled, v);
  // Sorting must restore the original, which shows that no element was lost or duplicated.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, v);

  std::set<std::vector<int>> orders;
  for (int i = 0; i < 600; ++i) {
    std::vector<int> three = {0, 1, 2};
    r.Shuffle(three.begin(), three.end());
    orders.insert(three);
  }
  // Three elements have 3! = 6 orders, and 600 shuffles must reach each of them.
  EXPECT_EQ(orders.size(), 6u);

  std::vector<int> empty;
  r.Shuffle(empty.begin(), empty.end());
  std::vector<int> one = {9};
  r.Shuffle(one.begin(), one.end());
  EXPECT_EQ(one, std::vector<int>{9});
}

TEST(Random, SeedSharedMakesTheSharedGeneratorRepeatable) {
  Random::SeedShared(77);
  uint64_t first = Random::Shared().NextU64();
  // The shared generator is process-wide state; after seeding it must match a separate generator
  // with the same seed.
  EXPECT_EQ(first, Random(77).NextU64());
}

}  // namespace
