// The sphere check: the level built by the game, its solvability test on the
// worms' real spheres.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "tools/wormgen/GridReleaseCheck.h"
#include "tools/wormgen/SphereReleaseCheck.h"

using namespace wormgen;

namespace {

game::LevelFileWorm Worm(std::vector<glm::vec3> points, glm::vec3 forward) {
  game::LevelFileWorm w;
  w.points = std::move(points);
  w.forward = forward;
  w.up = forward.y == 0.0f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0);
  return w;
}

game::LevelFile Level(std::string name, std::vector<game::LevelFileWorm> worms) {
  game::LevelFile level;
  level.name = std::move(name);
  level.worms = std::move(worms);
  return level;
}

}  // namespace

TEST(SphereReleaseCheckTest, AChainIsClearedThroughTheBends) {
  // Worm 1 bends round worm 0's lane; worm 0 runs into worm 1's bend and
  // worm 2's body, worm 1 into worm 2; worm 2 is free.
  const game::LevelFile level =
      Level("Chain", {Worm({{0, 0, 0}, {-1, 0, 0}}, {1, 0, 0}),
                      Worm({{3, 1, 0}, {3, 0, 0}, {3, -1, 0}, {2, -1, 0}}, {1, 0, 0}),
                      Worm({{6, 2, 0}, {6, 1, 0}, {6, 0, 0}, {6, -1, 0}}, {0, 1, 0})});
  const SphereReleaseReport r = CheckSphereRelease(level);
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.wormCount, 3);
  EXPECT_EQ(r.freeAtStart, 1);
  EXPECT_GE(r.rays, 3);
}

TEST(SphereReleaseCheckTest, NamesTheWormsThatCanNeverLeave) {
  const game::LevelFile level =
      Level("Deadlock", {Worm({{0, 0, 0}, {0, 1, 0}}, {1, 0, 0}),     // into worm 1's tail
                         Worm({{2, 1, 0}, {2, 0, 0}}, {-1, 0, 0}),    // into worm 0's tail
                         Worm({{6, 6, 6}, {6, 6, 7}}, {0, 0, -1})});  // free
  const SphereReleaseReport r = CheckSphereRelease(level);
  EXPECT_TRUE(r.error.empty()) << r.error;
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(r.unreleasable, (std::vector<int>{0, 1}));
  EXPECT_EQ(r.freeAtStart, 1);
  // The grid model agrees.
  EXPECT_EQ(CheckGridRelease(level).unreleasable, r.unreleasable);
}

TEST(SphereReleaseCheckTest, ALargeLevelIsLaidOutOverFramesAndChecked) {
  // More worms than the game lays out in one step: 40 columns, each worm
  // blocked by the one above it, the top one free.
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 40; ++i) {
    const float y = 3.0f * static_cast<float>(i);
    worms.push_back(Worm({{0, y, 0}, {0, y - 1, 0}}, {0, 1, 0}));
  }
  const SphereReleaseReport r = CheckSphereRelease(Level("Tower", std::move(worms)));
  EXPECT_TRUE(r.Ok()) << r.error;
  EXPECT_EQ(r.wormCount, 40);
  EXPECT_EQ(r.freeAtStart, 1);
}

TEST(SphereReleaseCheckTest, AWormTheGameCannotLayOutIsAnErrorNotACrash) {
  game::LevelFile level = Level("Broken", {Worm({{0, 0, 0}, {-1, 0, 0}}, {1, 0, 0})});
  level.worms.push_back(Worm({{5, 5, 5}}, {1, 0, 0}));
  const SphereReleaseReport r = CheckSphereRelease(level);
  EXPECT_FALSE(r.Ok());
  EXPECT_NE(r.error.find("the game laid out 1 of the level's 2 worms"), std::string::npos)
      << r.error;
}

TEST(SphereReleaseCheckTest, LeavesTheProcessAsItFoundIt) {
  const engine::LogLevel before = engine::log::GetLevel();
  engine::log::SetLevel(engine::LogLevel::Warn);
  engine::DataDirectory::SetCurrent("/nonexistent/data");
  engine::LogCapture logs;
  EXPECT_TRUE(CheckSphereRelease(Level("Calm", {Worm({{0, 0, 0}, {-1, 0, 0}}, {1, 0, 0})})).Ok());
  EXPECT_EQ(engine::log::GetLevel(), engine::LogLevel::Warn);
  EXPECT_EQ(engine::DataDirectory::Current(), std::filesystem::path("/nonexistent/data"));
  engine::DataDirectory::SetCurrent({});
  engine::log::SetLevel(before);
}
