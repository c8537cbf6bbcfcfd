// The game's solvability test against the plain pass loop on a level as large
// as the generator makes them: a ball of a thousand worms, at its start and
// part-way through a game, as generated and with worms turned round.
#include <gtest/gtest.h>

#include <string>

#include "game/puzzle/LevelEvaluator.h"
#include "tests/support/PuzzleWorld.h"
#include "tests/support/SolvabilityStates.h"
#include "tests/tools/ToolsTestSupport.h"
#include "tools/wormgen/GridWormInstantiator.h"
#include "tools/wormgen/LevelGenerator.h"

namespace {

TEST(GeneratedLevelSolvabilityTest, TheGamesTestAgreesWithThePassLoopOnAThousandWorms) {
  wormgen::GeneratorOptions o;
  o.wormCount = 1000;
  o.doDotFilter = true;
  o.seed = 1;
  wormgen::LevelGenerator generator(toolstest::Grid(wormshape::MakeEllipsoid(glm::vec3(10.6f))), o);
  ASSERT_TRUE(generator.GeneratePositions()) << generator.Error();
  const game::LevelFile level = wormgen::GridWormInstantiator::BuildLevel(
      generator.Worms(), generator.CenterOffset(), "Generated");
  ASSERT_EQ(level.worms.size(), 1000u);

  puzzletest::PuzzleWorld world;
  engine::Random random(9);
  bool lost = false;
  for (bool turned : {false, true}) {
    puzzletest::SolvabilityState state(turned ? puzzletest::TurnedRound(level.worms, random, 0.05f)
                                              : level.worms);
    for (float share : {0.0f, 0.3f, 0.6f, 0.9f}) {
      state.PlayOut(share, random);
      game::LevelEvaluator e(state.worms, [count = state.count] { return count; });
      const bool fast = e.CanWin();
      EXPECT_EQ(fast, e.CanWinByPasses())
          << (turned ? "turned, " : "") << static_cast<int>(share * 100) << "% gone";
      // As generated, every state a game reaches can still be won.
      if (!turned) {
        EXPECT_TRUE(fast);
      }
      lost |= !fast;
    }
  }
  EXPECT_TRUE(lost) << "no state to tell the two apart on";
}

}  // namespace
