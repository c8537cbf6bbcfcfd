#include <gtest/gtest.h>

#include "tools/wormgen/GridWormInstantiator.h"

using wormgen::GridWorm;
using wormgen::GridWormInstantiator;

TEST(GridWormInstantiatorTest, UpIsTheFaceDirectionNearestToTheHead) {
  struct Case {
    glm::vec3 pos;
    glm::ivec3 up;
  } cases[] = {
      {{3, 1, -2}, {1, 0, 0}},
      {{-3, 1, -2}, {-1, 0, 0}},
      {{0.5f, -2, 1}, {0, -1, 0}},
      {{1, 1, 4}, {0, 0, 1}},
      {{1, -1, -4}, {0, 0, -1}},
      {{2, 2, 1}, {0, 0, 1}},  // x and y tie: neither is strictly largest, so z
      {{0, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GridWormInstantiator::NearestFaceAxis(c.pos), c.up)
        << c.pos.x << ", " << c.pos.y << ", " << c.pos.z;
  }
}

TEST(GridWormInstantiatorTest, AHeadPointingAlongItsNearestFaceTakesThePerpendicularNextNearest) {
  struct Case {
    glm::vec3 pos;
    glm::ivec3 dir;
    glm::ivec3 up;
  } cases[] = {
      {{3, 1, -2}, {0, 1, 0}, {1, 0, 0}},    // not parallel: the nearest face as it is
      {{3, 1, -2}, {1, 0, 0}, {0, 0, -1}},   // along +x: of y and z, z is nearer
      {{3, 1, -2}, {-1, 0, 0}, {0, 0, -1}},  // pointing inwards along x: the same rule
      {{1, 2, 4}, {0, 0, 1}, {0, 1, 0}},    {{-2, 1, 4}, {0, 0, 1}, {-1, 0, 0}},
      {{0, 0, 4}, {0, 0, 1}, {0, 1, 0}},  // on the axis: x and y tie, the later axis, +
      {{0, 0, 0}, {0, 0, -1}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    const glm::ivec3 up = GridWormInstantiator::HeadUp(c.pos, c.dir);
    EXPECT_EQ(up, c.up) << c.pos.x << ", " << c.pos.y << ", " << c.pos.z;
    EXPECT_EQ(up.x * c.dir.x + up.y * c.dir.y + up.z * c.dir.z, 0);
  }
}

TEST(GridWormInstantiatorTest, AWormBecomesItsWorldPointsHeadFirst) {
  GridWorm w;
  w.Cells = {{2, 1, 0}, {1, 1, 0}, {1, 0, 0}};
  const game::LevelFileWorm out = GridWormInstantiator::InstantiateWorm(w, {1.5f, 0.5f, 0.0f});
  ASSERT_EQ(out.points.size(), 3u);
  EXPECT_EQ(out.points[0], glm::vec3(0.5f, 0.5f, 0.0f));
  EXPECT_EQ(out.points[2], glm::vec3(-0.5f, -0.5f, 0.0f));
  EXPECT_EQ(out.forward, glm::vec3(1, 0, 0));
  // Nearest face of (0.5, 0.5, 0) is z (x and y tie): +z, perpendicular to +x.
  EXPECT_EQ(out.up, glm::vec3(0, 0, 1));
}
