#include <gtest/gtest.h>

#include "tools/wormgen/GridReleaseCheck.h"

using namespace wormgen;

namespace {

game::LevelFileWorm Worm(std::vector<glm::vec3> points, glm::vec3 forward) {
  game::LevelFileWorm w;
  w.points = std::move(points);
  w.forward = forward;
  w.up = forward.y == 0.0f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return w;
}

}  // namespace

TEST(GridReleaseCheckTest, ReleasesInRoundsAlongTheBlockingChain) {
  game::LevelFile level;
  level.name = "Chain";
  // Worm 0 points +x into worm 1, which points +x into worm 2, which points
  // out of the level; worm 3 is free on its own.
  level.worms = {Worm({{0, 0, 0}, {-1, 0, 0}}, {1, 0, 0}), Worm({{3, 0, 0}, {3, 1, 0}}, {1, 0, 0}),
                 Worm({{5, 0, 0}, {5, -1, 0}}, {0, 0, 1}), Worm({{0, 3, 0}, {0, 4, 0}}, {0, 0, 1})};
  const GridReleaseReport r = CheckGridRelease(level);
  EXPECT_TRUE(r.Ok());
  EXPECT_EQ(r.freeAtStart, 2);
  EXPECT_EQ(r.rounds, 3);
}

TEST(GridReleaseCheckTest, WormsThatBlockEachOtherCannotBeReleased) {
  game::LevelFile level;
  level.name = "Deadlock";
  level.worms = {Worm({{0, 0, 0}, {0, 1, 0}}, {1, 0, 0}),    // blocked by worm 1's tail
                 Worm({{2, 1, 0}, {2, 0, 0}}, {-1, 0, 0}),   // blocked by worm 0's tail
                 Worm({{6, 6, 6}, {6, 6, 7}}, {0, 0, -1})};  // free
  const GridReleaseReport r = CheckGridRelease(level);
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.unreleasable, (std::vector<int>{0, 1}));
  EXPECT_EQ(r.freeAtStart, 1);
  EXPECT_EQ(r.rounds, 1);
}
