// A league week played headless on a manual clock: wins from level 6 earn
// trophies; eight days on, the next start ends the league and the next home
// screen grants the promotion once; a further start grants nothing more.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/DailyReward.h"
#include "game/leagues/LeagueEndScreens.h"
#include "game/leagues/LeagueManager.h"
#include "game/screens/LeagueLevelCompleteController.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using namespace std::chrono_literals;
using game::GameState;
using H = GameHarness;
using Keys = game::LeagueManager::PrefKeys;

game::LevelFile ThreeFree(const std::string& name) {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 3; ++i) {
    const float y = -4.0f + 4.0f * static_cast<float>(i);
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    worms.push_back(H::StraightWorm({2.0f * dir, y, 0}, {dir, 0, 0}));
  }
  return H::MakeLevel(name, std::move(worms));
}

// Wins the level on screen, watches the board and presses continue; then
// starts the next level, from the home screen when it comes.
bool WinAndGoOn(GameHarness& game) {
  if (!game.PlayCurrentLevel()) return false;
  game.RunSeconds(7.0);
  auto* screen = engine::FindObjectOfType<game::LeagueLevelCompleteController>();
  if (!screen) return false;
  screen->OnContinueButton();
  game.RunSeconds(0.5);
  if (game.State() == GameState::HomeScreen) {
    game.RunSeconds(2.0);
    if (!TapButton(game, "HomePlayButton")) return false;
  }
  return game.RunUntilPlaying();
}

TEST(LeagueWeekScenario, AWeekOfWinsThenThePromotionOnce) {
  HarnessOptions options;
  options.levels = {ThreeFree("Level_A"), ThreeFree("Level_B")};
  options.prefs = {{"level_", 6}, {"RANK_LEVEL_", 6}, {"show_league_intro", 1}};
  options.ab = {{"league", "01"}};
  options.seed = 11;
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_NE(game::LeagueManager::Instance(), nullptr);

  for (int level = 6; level <= 12; ++level) ASSERT_TRUE(WinAndGoOn(game)) << "level " << level;
  game::LeagueManager* league = game::LeagueManager::Instance();
  EXPECT_EQ(league->GetPlayerTrophyCount(), 7);
  // A strong week: the player ends among the promoted places.
  league->AddTrophyToPlayer(40);
  const int place = league->GetPlayerRank();
  ASSERT_LE(place, 60);

  game.WallClock().Advance(24h * 8);
  game.Restart();
  ASSERT_TRUE(game.RunUntilPlaying());
  // A new day opens the daily-reward calendar over the level: the player closes it.
  if (auto* daily = engine::FindObjectOfType<game::DailyReward>()) daily->Close();
  EXPECT_EQ(game.Store().GetInt(Keys::NOTIFY_LEAGUE_ENDED), 1);
  EXPECT_EQ(game.Store().GetInt(Keys::PREVIOUS_LEAGUE_RANK), place);
  EXPECT_EQ(game::LeagueManager::Instance()->LeagueIndex(), 1);
  EXPECT_EQ(game::LeagueManager::Instance()->GetPlayerTrophyCount(), 0);
  const int hints = game.Store().GetInt("powerup_Hint", 1);

  // The next home screen shows the promotion and grants tier 0's rewards.
  ASSERT_TRUE(game.PlayCurrentLevel());
  game.RunSeconds(7.0);
  engine::FindObjectOfType<game::LeagueLevelCompleteController>()->OnContinueButton();
  ASSERT_TRUE(game.RunUntilState(GameState::HomeScreen, 300));
  game.RunSeconds(1.0);
  auto* ends = engine::FindObjectOfType<game::LeagueEndScreenActivator>();
  ASSERT_NE(ends, nullptr);
  EXPECT_EQ(ends->ScreensShown(), 1);
  EXPECT_EQ(ends->CurrentPanel(), ends->promotedScreen.get());
  EXPECT_GT(game.Store().GetInt("powerup_Hint", 1), hints);
  const int granted = game.Store().GetInt("powerup_Hint", 1);
  EXPECT_EQ(game.Store().GetInt(Keys::NOTIFY_LEAGUE_ENDED), 0);

  // Another start and home screen: nothing more.
  game.Restart();
  ASSERT_TRUE(game.RunUntilPlaying());
  if (auto* daily = engine::FindObjectOfType<game::DailyReward>()) daily->Close();
  ASSERT_TRUE(game.PlayCurrentLevel());
  game.RunSeconds(7.0);
  engine::FindObjectOfType<game::LeagueLevelCompleteController>()->OnContinueButton();
  ASSERT_TRUE(game.RunUntilState(GameState::HomeScreen, 300));
  game.RunSeconds(1.0);
  EXPECT_EQ(engine::FindObjectOfType<game::LeagueEndScreenActivator>()->ScreensShown(), 0);
  EXPECT_EQ(game.Store().GetInt("powerup_Hint", 1), granted);
  EXPECT_EQ(game::LeagueManager::Instance()->LeagueIndex(), 1);
}

}  // namespace
}  // namespace gametest
