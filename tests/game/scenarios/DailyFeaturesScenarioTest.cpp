// The daily features as a player meets them: a win fills the piggy bank and
// climbs the win streak, and the home screen's coin button opens the shop.
#include <gtest/gtest.h>

#include "game/economy/PiggyBank.h"
#include "game/economy/Shop.h"
#include "game/economy/WinStreakTracker.h"
#include "game/screens/PiggyBankFiller.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using H = GameHarness;

TEST(DailyFeaturesScenario, WinsFillThePiggyAndClimbTheStreakAndTheShopOpensFromPlay) {
  HarnessOptions options;
  options.levels = {H::MakeLevel("Level_A", {H::StraightWorm({0, 0, 0}, {0, 1, 0})}),
                    H::MakeLevel("Level_B", {H::StraightWorm({0, 0, 0}, {0, 1, 0})})};
  options.prefs = {{"level_", 12}, {"RANK_LEVEL_", 12}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::PiggyBank* bank = game::PiggyBank::Instance();
  game::WinStreakTracker* streak = game::WinStreakTracker::Instance();
  ASSERT_NE(bank, nullptr);
  ASSERT_NE(streak, nullptr);

  const int perWin = game::PiggyBankFiller::CoinsFor(*game.CurrentLevel());
  EXPECT_GE(perWin, 1);
  ASSERT_TRUE(game.PlayCurrentLevel());
  EXPECT_EQ(bank->CurrentCoins(), perWin);
  EXPECT_EQ(streak->CurrentStreak(), 1);

  // From level 11 a win leads home, whose coin button opens the shop.
  ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  ASSERT_TRUE(game.RunUntilState(game::GameState::HomeScreen, 1200));
  ASSERT_TRUE(TapButton(game, "HomeShopButton"));
  game.RunSeconds(0.5);
  EXPECT_TRUE(game::Shop::Instance()->IsOpen());
}

}  // namespace
}  // namespace gametest
