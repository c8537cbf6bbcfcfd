/*
 * Runs the level generator over a range of shapes and seeds and checks the worms it places. One
 * group of tests checks properties of the result: worms are connected, do not overlap, and can be
 * released. Another runs LevelGenerator beside ReferenceLevelGenerator with equal options and
 * demands equal worms. The rest pin exact texts and numbers for fixed inputs. In each generating
 * test GeneratePositions() runs first, and Worms() and Stats() are read afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "tests/tools/ToolsTestSupport.h"
#include "tools/wormgen/GridReleaseCheck.h"
#include "tools/wormgen/GridWormInstantiator.h"
#include "tools/wormgen/LevelGenerator.h"
#include "tools/wormgen/ReferenceLevelGenerator.h"

using namespace wormgen;

namespace {

struct Shape {
  const char* name;
  GridData grid;
  int worms;
};

// The worm count is what the generator is asked for, and each shape needs at least two cells per
// worm: the 4x3x2 box has 24 cells for 5 worms, which need 10.
std::vector<Shape> Shapes() {
  using namespace wormshape;
  return {
      {"box 4x3x2", toolstest::Box(4, 3, 2), 5},
      {"cube 5", toolstest::Box(5, 5, 5), 14},
      {"plate 7x5x1", toolstest::Box(7, 5, 1), 8},
      {"ball", toolstest::Grid(MakeEllipsoid(glm::vec3(3.5f))), 20},
      {"heart", toolstest::Grid(MakeHeart(9, 4)), 25},
      {"ring", toolstest::Grid(Rotate(MakeTorus(4, 1.5f), 0, 90)), 18},
      {"cross",
       toolstest::Grid(Union({MakeBox({7, 1, 1}), MakeBox({1, 7, 1}), MakeBox({1, 1, 7})})), 6},
  };
}

int Dot(const glm::ivec3& a, const glm::ivec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

TEST(LevelGeneratorTest, EveryLevelCanBeClearedAndIsMadeOfSoundWorms) {
  for (const Shape& shape : Shapes()) {
    for (bool dot : {false, true}) {
      for (uint64_t seed = 1; seed <= 12; ++seed) {
        SCOPED_TRACE(testing::Message()
                     << shape.name << ", dot filter " << dot << ", seed " << seed);
        GeneratorOptions o;
        o.wormCount = shape.worms;
        o.doDotFilter = dot;
        o.seed = seed;
        LevelGenerator g(shape.grid, o);
        ASSERT_TRUE(g.GeneratePositions());
        const std::vector<GridWorm> worms = g.Worms();
        ASSERT_FALSE(worms.empty());

        // Maps each cell to its worm. Emplace reports false for a cell already present, so this
        // catches two worms sharing a cell and also one worm crossing itself. The key is a tuple
        // because std::map needs an ordering.
        std::map<std::tuple<int, int, int>, size_t> owner;
        for (size_t i = 0; i < worms.size(); ++i) {
          const GridWorm& w = worms[i];
          ASSERT_GE(w.Cells.size(), 2u);
          for (size_t k = 0; k < w.Cells.size(); ++k) {
            const glm::ivec3& c = w.Cells[k];
            EXPECT_TRUE(shape.grid.IsActive(c.x, c.y, c.z));
            EXPECT_TRUE(owner.emplace(std::make_tuple(c.x, c.y, c.z), i).second)
                << "a cell of two worms";
            if (k > 0) {
              const glm::ivec3 d = c - w.Cells[k - 1];
              EXPECT_EQ(std::abs(d.x) + std::abs(d.y) + std::abs(d.z), 1) << "not face-adjacent";
            }
          }
          if (dot) {
            // The head's world position never points against the head.
            const glm::vec3 p = glm::vec3(w.Head()) - g.CenterOffset();
            const glm::vec3 d(w.Direction());
            // In the 4x3x2 box the centre offset is (1.5, 1, 0.5), so a head at x = 0 has p.x =
            // -1.5. Pointing +x would give -1.5 and fail, while -x gives 1.5. Zero is allowed, so
            // a head may point sideways.
            EXPECT_GE(p.x * d.x + p.y * d.y + p.z * d.z, 0.0f);
          }
          // No own cell ahead of the head.
          for (size_t k = 1; k < w.Cells.size(); ++k) {
            const glm::ivec3 ahead = w.Cells[k] - w.Head();
            // t is how far the cell lies along the head's direction, and the cell is in the lane
            // only if t steps lead exactly to it. For direction +x, an offset of (2, 0, 0) gives t
            // = 2 and fails the test; (2, 1, 0) also gives 2 but lies beside the lane.
            const int t = Dot(ahead, w.Direction());
            EXPECT_FALSE(t > 0 && ahead == w.Direction() * t);
          }
        }
        const game::LevelFile level =
            GridWormInstantiator::BuildLevel(worms, g.CenterOffset(), "Level_001");
        // An empty string means the level file has no problem to report.
        EXPECT_EQ(game::CheckLevelFile(level, "Level_001.json"), "");
        EXPECT_TRUE(CheckGridRelease(level).Ok());
      }
    }
  }
}

TEST(LevelGeneratorTest, TheFastReleaseTestGivesTheReferenceResultCellForCell) {
  for (const Shape& shape : Shapes()) {
    for (bool dot : {false, true}) {
      for (int maxPoints : {100, 4}) {
        for (uint64_t seed = 100; seed < 110; ++seed) {
          GeneratorOptions o;
          o.wormCount = shape.worms;
          o.doDotFilter = dot;
          o.seed = seed;
          o.maxPoints = maxPoints;
          LevelGenerator fast(shape.grid, o);
          ReferenceLevelGenerator reference(shape.grid, o);
          ASSERT_EQ(fast.GeneratePositions(), reference.GeneratePositions());
          // Compares the worms in placement order, cell by cell. A release test that changed even
          // one placed cell would show up here, though both levels might be clearable.
          ASSERT_EQ(fast.Worms(), reference.Worms())
              << shape.name << ", dot filter " << dot << ", max " << maxPoints << ", seed " << seed;
          EXPECT_EQ(fast.Stats().Lines(), reference.Stats().Lines());
        }
      }
    }
  }
  // Many small worms: placement runs out of heads, which both must see alike.
  GeneratorOptions crowded;
  // 40 worms need at least 80 of the cube's 125 cells. The return values are not compared here,
  // only the worms.
  crowded.wormCount = 40;
  crowded.doDotFilter = true;
  crowded.seed = 5;
  LevelGenerator fast(toolstest::Box(5, 5, 5), crowded);
  ReferenceLevelGenerator reference(toolstest::Box(5, 5, 5), crowded);
  fast.GeneratePositions();
  reference.GeneratePositions();
  EXPECT_EQ(fast.Worms(), reference.Worms());
}

// Heads pointing every way make long chains of blockers: the kept order of the
// blocked-by relation is reshuffled often and bounds most searches, and heads
// fail their test many times before placement runs out of them.
TEST(LevelGeneratorTest, LargeLevelsWithoutTheDotFilterMatchTheReference) {
  const GridData ball = toolstest::Grid(wormshape::MakeEllipsoid(glm::vec3(7.6f)));
  struct Case {
    int worms, maxPoints;
  };
  // The first case allows long worms, the second caps them at four cells and asks for many more:
  // 700 worms need at least 1400 cells.
  for (const Case c : {Case{300, 100}, Case{700, 4}}) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
      GeneratorOptions o;
      o.wormCount = c.worms;
      o.seed = seed;
      o.maxPoints = c.maxPoints;
      LevelGenerator fast(ball, o);
      ReferenceLevelGenerator reference(ball, o);
      ASSERT_EQ(fast.GeneratePositions(), reference.GeneratePositions());
      ASSERT_EQ(fast.Worms(), reference.Worms())
          << c.worms << " worms, max " << c.maxPoints << ", seed " << seed;
    }
  }
}

TEST(LevelGeneratorTest, PrintsTheFiveStatisticsLines) {
  GeneratorOptions o;
  o.wormCount = 24;
  o.doDotFilter = true;
  o.seed = 43;
  LevelGenerator g(toolstest::Grid(wormshape::MakeEllipsoid(glm::vec3(3.0f))), o);
  ASSERT_TRUE(g.GeneratePositions());
  // 112 / 115 is 0.973913, and 115 - 112 leaves 3. The figures belong to this seed, so a change in
  // how the generator uses its random numbers can alter them.
  EXPECT_EQ(g.Stats().Lines(),
            "fill rate: 97.3913%\n"
            "filled: 112/115\n"
            "unfilled 3\n"
            "worm count: 24\n"
            "short worm count (1-3): 4\n");
}

TEST(LevelGeneratorTest, TooFewCellsForTheWormsIsAnErrorAndPlacesNone) {
  // 19 active cells cannot hold 10 worms of two cells each.
  GridData g = toolstest::Box(5, 4, 1);
  g.CellsActiveStates[0] = 0;
  GeneratorOptions o;
  o.wormCount = 10;
  LevelGenerator gen(g, o);
  EXPECT_FALSE(gen.GeneratePositions());
  EXPECT_EQ(gen.Error(), "Grid size is too small for 10 worms!");
  EXPECT_TRUE(gen.Worms().empty());
  EXPECT_EQ(gen.Stats().Lines(),
            "fill rate: 0%\nfilled: 0/19\nunfilled 19\nworm count: 0\nshort worm count (1-3): 0\n");
}

TEST(LevelGeneratorTest, CellsAreCentredOnTheOrigin) {
  LevelGenerator g(toolstest::Box(3, 3, 3), GeneratorOptions{});
  // The offset is (size - 1) / 2 on each axis, so an even size gives a half: 4 cells centre on
  // 1.5. It is ready after construction, before any worm is placed.
  EXPECT_EQ(g.CenterOffset(), glm::vec3(1, 1, 1));
  LevelGenerator even(toolstest::Box(4, 2, 1), GeneratorOptions{});
  EXPECT_EQ(even.CenterOffset(), glm::vec3(1.5f, 0.5f, 0.0f));
}

TEST(LevelGeneratorTest, WormsStopGrowingAtTheLongestWormAllowed) {
  // Two worms in 216 cells have ample room, so the limit and not the space is what should stop
  // them. A worm of exactly 6 cells is allowed.
  GeneratorOptions o;
  o.wormCount = 2;
  o.seed = 9;
  o.maxPoints = 6;
  LevelGenerator g(toolstest::Box(6, 6, 6), o);
  ASSERT_TRUE(g.GeneratePositions());
  for (const GridWorm& w : g.Worms()) EXPECT_LE(w.Cells.size(), 6u);
}
