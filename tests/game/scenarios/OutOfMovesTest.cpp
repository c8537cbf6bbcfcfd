// From player level 6 on, a level whose moves run out is lost: the tap that
// uses the last move while worms remain leads to the fail state.
#include <gtest/gtest.h>

#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "tests/game/scenarios/ScenarioLevels.h"

namespace gametest {
namespace {

using game::GameState;

// Taps the blocked worm once it is at rest; false when it never is. The worm
// starts to move only at the end of the tap's frame (after its solvability
// test, one physics step later), so a few frames pass before it counts as
// at rest again.
bool TapWhenAtRest(GameHarness& game, game::Worm& worm) {
  if (!game.RunUntil([&] { return !worm.IsMoving() && game.State() == GameState::Playing; }, 600))
    return false;
  if (!game.TapWorm(worm)) return false;
  game.RunFrames(3);
  return true;
}

TEST(OutOfMovesScenario, RunningOutOfMovesFromLevelSixFailsTheLevel) {
  HarnessOptions options;
  options.levels = {GameHarness::MakeLevel("Level_Moves", levels::StayingPair())};
  options.prefs = {{"level_", 6}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game::GameManager::PlayerLevel(), 6);
  game::Level* level = game.CurrentLevel();
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->MaxMoveCount(), 3);  // two worms x 1.4, rounded
  game::Worm* blocked = level->GetWormAt(1);

  game.ClearStateTrace();
  ASSERT_TRUE(TapWhenAtRest(game, *blocked));
  ASSERT_TRUE(TapWhenAtRest(game, *blocked));
  EXPECT_EQ(level->MovesLeft(), 1);
  EXPECT_EQ(game.State(), GameState::Playing);
  ASSERT_TRUE(TapWhenAtRest(game, *blocked));
  EXPECT_TRUE(level->IsOutOfMoves());
  // The fail screen comes 0.35 s of real time after the last move.
  game.RunSeconds(0.25);
  EXPECT_EQ(game.State(), GameState::Playing);
  ASSERT_TRUE(game.RunUntilState(GameState::LevelFailed, 30));
  game.RunFrames(2);
  // Published once by the gameplay state, once by the state machine.
  const std::vector<GameState> expected = {GameState::LevelFailed, GameState::LevelFailed};
  EXPECT_EQ(game.StateTrace(), expected);
  EXPECT_EQ(level->CurrentWormCount(), 2);
  EXPECT_EQ(game::GameManager::PlayerLevel(), 6);
}

TEST(OutOfMovesScenario, BelowLevelSixTheMovesNeverRunOut) {
  HarnessOptions options;
  options.levels = {GameHarness::MakeLevel("Level_Moves", levels::StayingPair())};
  options.prefs = {{"level_", 5}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::Level* level = game.CurrentLevel();
  game::Worm* blocked = level->GetWormAt(1);
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(TapWhenAtRest(game, *blocked));
  EXPECT_LT(level->MovesLeft(), 0);
  game.RunSeconds(1.0);
  EXPECT_EQ(game.State(), GameState::Playing);
  ASSERT_TRUE(game.PlayCurrentLevel());
  EXPECT_EQ(game::GameManager::PlayerLevel(), 6);
}

}  // namespace
}  // namespace gametest
