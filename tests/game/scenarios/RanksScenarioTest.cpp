// From player level 11, by the player's taps: a released worm completes rank
// 1, play pauses for the pop-up, Continue pays 5 coins and play goes on; the
// total and the rank survive a restart.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/GameState.h"
#include "game/economy/CoinManager.h"
#include "game/leagues/PlayerRankHandler.h"
#include "game/leagues/PlayerRankUI.h"
#include "tests/game/harness/GameHarness.h"

namespace {

using gametest::GameHarness;
using H = GameHarness;

game::LevelFile SixWorms(const std::string& name) {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 6; ++i) {
    // Row i lies at y = -7.5 + 3i, so the six rows run from -7.5 to 7.5. Even rows have the head
    // at x = 2 facing right, odd rows at x = -2 facing left: worm 1 is at (-2, -4.5). Each way out
    // runs along its own row, so no worm blocks another and the order of taps does not matter.
    const float y = -7.5f + 3.0f * static_cast<float>(i);
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    worms.push_back(H::StraightWorm({2.0f * dir, y, 0}, {dir, 0, 0}));
  }
  return H::MakeLevel(name, std::move(worms));
}

game::PlayerRankUI* RankBar() {
  return engine::FindObjectOfType<game::PlayerRankUI>(true);
}

TEST(RanksScenarioTest, ARankUpFromLevelElevenPausesPaysAndSurvivesARestart) {
  gametest::HarnessOptions options;
  options.levels = std::vector{SixWorms("Level_A"), SixWorms("Level_B")};
  // One short of the goal: 74 stored releases and the one worm tapped below make 75, which
  // completes rank 1.
  options.prefs = {{"level_", 11}, {"worms_released:", 74}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::PlayerRankUI* bar = RankBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_TRUE(bar->gameObject().activeInHierarchy());
  // Read before the tap, so that the later difference holds just what the rank-up paid, whatever
  // the wallet started with.
  const int64_t coins = game::CoinManager::Instance()->CoinCount();

  ASSERT_TRUE(game.TapAFreeWorm());
  // The pop-up can be shown before its button is enabled, so both are awaited before the press.
  ASSERT_TRUE(
      game.RunUntil([&] { return bar->IsPopUpShown() && bar->popUpContinueBtn->enabled(); }, 300));
  EXPECT_EQ(game.State(), game::GameState::Paused);
  EXPECT_EQ(game::PlayerRankHandler::Instance()->CurrentRank(), 1);
  bar->popUpContinueBtn->Press();
  ASSERT_TRUE(game.RunUntilState(game::GameState::Playing, 300));
  game.RunSeconds(2.0);
  // Compared after two more seconds of play, which leaves time for the payment to reach the
  // wallet.
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount() - coins, 5);
  EXPECT_FALSE(bar->IsPopUpShown());
  EXPECT_EQ(bar->currentRankText->text(), "1");

  const int total = game::PlayerRankHandler::Instance()->TotalReleasedCount();
  EXPECT_GE(total, 75);
  // The bar found above belongs to the game before the restart and is not used past this point;
  // the handler is looked up anew through Instance().
  game.Restart();
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game::PlayerRankHandler::Instance()->TotalReleasedCount(), total);
  EXPECT_EQ(game::PlayerRankHandler::Instance()->CurrentRank(), 1);
}

TEST(RanksScenarioTest, AMissionFinishedInALevelPaysOnTheCompleteScreenAndStaysPaid) {
  gametest::HarnessOptions options;
  options.levels = std::vector{SixWorms("Level_A"), SixWorms("Level_B")};
  // The mission starts at 22 of 25 and the level holds six worms, so the third release reaches the
  // goal within this one level.
  options.prefs = {{"level_", 7}, {"Free 25 worms_progress", 22}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  const int64_t coins = game::CoinManager::Instance()->CoinCount();
  ASSERT_TRUE(game.PlayCurrentLevel());
  game.RunSeconds(5.0);
  // No button of the complete screen has been tapped, so the win's own coins are still unclaimed
  // and the difference is the mission's 20 alone.
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount() - coins, 20) << "the mission's reward";
  EXPECT_EQ(game.Store().GetInt("Free 25 worms_is_obtained_reward", 0), 1);
  // The value itself is not judged, just that it is the same after the restart; -1 stands for no
  // stored progress.
  const int bumps = game.Store().GetInt("Bump 5 worms_progress", -1);

  game.Restart();
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.Store().GetInt("Free 25 worms_is_obtained_reward", 0), 1);
  EXPECT_EQ(game.Store().GetInt("Bump 5 worms_progress", -1), bumps);
}

}  // namespace
