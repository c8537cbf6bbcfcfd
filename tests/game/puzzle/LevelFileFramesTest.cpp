#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "game/puzzle/LevelFile.h"
#include "game/puzzle/LevelFileFrames.h"

using namespace game;

namespace {

LevelFileWorm Worm(std::vector<glm::vec3> points, glm::vec3 forward, glm::vec3 up) {
  LevelFileWorm w;
  w.points = std::move(points);
  w.forward = forward;
  w.up = up;
  return w;
}

}  // namespace

TEST(LevelFileFramesTest, AStraightRunKeepsTheHeadsUp) {
  const LevelFileWorm w = Worm({{3, 0, 0}, {2, 0, 0}, {1, 0, 0}, {0, 0, 0}}, {1, 0, 0}, {0, 0, -1});
  const std::vector<LevelFilePointFrame> frames = LevelFilePathFrames(w);
  ASSERT_EQ(frames.size(), 4u);
  for (const LevelFilePointFrame& f : frames) {
    EXPECT_EQ(f.forward, glm::vec3(1, 0, 0));
    EXPECT_EQ(f.up, glm::vec3(0, 0, -1));  // exact: no turn about a zero axis, no NaN
  }
}

TEST(LevelFileFramesTest, BendsTurnTheUpWithThePath) {
  // Head at (0,2,0) pointing +y; the path runs down to (0,0,0), then along -x
  // and +z. Each point faces the point ahead of it.
  const LevelFileWorm w =
      Worm({{0, 2, 0}, {0, 1, 0}, {0, 0, 0}, {-1, 0, 0}, {-1, 0, 1}}, {0, 1, 0}, {1, 0, 0});
  const std::vector<LevelFilePointFrame> f = LevelFilePathFrames(w);
  ASSERT_EQ(f.size(), 5u);
  EXPECT_EQ(f[0].up, glm::vec3(1, 0, 0));
  EXPECT_EQ(f[1].up, glm::vec3(1, 0, 0));
  EXPECT_EQ(f[2].forward, glm::vec3(0, 1, 0));  // straight on: no turn
  EXPECT_EQ(f[2].up, glm::vec3(1, 0, 0));
  // (0,0,0) -> (-1,0,0) seen from the tail: the path turns from +y to +x; the
  // quarter turn about -z takes up +x to -y.
  EXPECT_EQ(f[3].forward, glm::vec3(1, 0, 0));
  EXPECT_EQ(f[3].up, glm::vec3(0, -1, 0));
  // From +x to -z: a quarter turn about +y takes -y to -y.
  EXPECT_EQ(f[4].forward, glm::vec3(0, 0, -1));
  EXPECT_EQ(f[4].up, glm::vec3(0, -1, 0));
  for (const LevelFilePointFrame& p : f) EXPECT_EQ(glm::dot(p.forward, p.up), 0.0f);
}
