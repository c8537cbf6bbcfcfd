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
  engine::Result<game::LevelFile> generated =
      toolstest::GeneratedBall(1000, 10.6f, true, "Generated");
  ASSERT_TRUE(generated) << generated.error;
  const game::LevelFile& level = generated.value;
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
