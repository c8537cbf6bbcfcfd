/*
 * Plays whole levels to reach the level-complete screen with the league switched on, switched off
 * or given bad data. The player level after the win decides which panel appears; trophies, coins
 * and rank are then read as the panel's animation runs. The trophy is there as soon as the state
 * is entered, while the coins come later, so the tests let time pass before they compare the
 * balance.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/leagues/Leaderboard.h"
#include "game/leagues/LeagueManager.h"
#include "game/screens/LeagueLevelCompleteController.h"
#include "game/screens/LevelCompleteABHandler.h"
#include "game/screens/LevelCompleteController.h"
#include "tests/game/harness/GameHarness.h"

namespace {

using game::GameState;
using game::LeagueLevelCompleteController;
using gametest::GameHarness;
using gametest::HarnessOptions;
using H = GameHarness;

// Six worms in rows 3 apart, from y = -7.5 to 7.5. Even ones start at x = 2 and head right, odd
// ones at x = -2 and head left, so none has to wait for another to clear its row.
game::LevelFile SixWorms(const std::string& name) {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 6; ++i) {
    const float y = -7.5f + 3.0f * static_cast<float>(i);
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    worms.push_back(H::StraightWorm({2.0f * dir, y, 0}, {dir, 0, 0}));
  }
  return H::MakeLevel(name, std::move(worms));
}

class LeagueCompleteTest : public ::testing::Test {
 protected:
  // The stored level is the one about to be played, so the screen sees startLevel + 1 after the
  // win. Without the league group the league's objects do not exist, and League() and Screen()
  // return null.
  void Boot(int startLevel, bool league = true) {
    HarnessOptions options;
    options.levels = std::vector{SixWorms("Level_A"), SixWorms("Level_B")};
    options.prefs = {{"level_", startLevel}};
    if (league) options.ab = {{"league", "01"}};
    // A fixed seed makes the random parts of a run repeat, so that results such as the rank do not
    // vary.
    options.seed = 3;
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    ASSERT_TRUE(game_->RunUntilPlaying());
  }
  GameHarness& game() { return *game_; }
  LeagueLevelCompleteController* Screen() {
    return engine::FindObjectOfType<LeagueLevelCompleteController>(true);
  }
  game::LeagueManager* League() { return game::LeagueManager::Instance(); }
  int64_t Coins() { return game::CoinManager::Instance()->CoinCount(); }

  std::optional<GameHarness> game_;
};

TEST_F(LeagueCompleteTest, ControlGroupHasNoLeagueObjects) {
  Boot(6, false);
  EXPECT_EQ(League(), nullptr);
  EXPECT_EQ(Screen(), nullptr);
}

TEST_F(LeagueCompleteTest, BadLeagueAssetsLeaveThePlainScreens) {
  // Sets the options by hand because Boot has no way to edit the assets.
  HarnessOptions options;
  options.levels = std::vector{SixWorms("Level_A")};
  options.prefs = {{"level_", 6}};
  options.ab = {{"league", "01"}};
  // Replaces the tiers with well-formed JSON whose one tier lacks its colour, so it is the check
  // of the fields that rejects it and not the parser.
  options.editAssets = [](const std::filesystem::path& assets) {
    std::ofstream(assets / "leagues" / "tiers.json")
        << R"({"format": 1, "tiers": [{"name": "X"}]})";
  };
  game_.emplace(options);
  ASSERT_TRUE(game_->ok()) << game_->BootError();
  ASSERT_TRUE(game_->RunUntilPlaying());
  EXPECT_EQ(League(), nullptr);
  EXPECT_EQ(Screen(), nullptr);
  EXPECT_TRUE(game().Logs().Contains("tiers.json")) << "the file is named";
  EXPECT_TRUE(game().Logs().Contains("mainColor")) << "and the field";
  ASSERT_TRUE(game().PlayCurrentLevel());
  auto* handler = engine::FindObjectOfType<game::LevelCompleteABHandler>();
  ASSERT_NE(handler, nullptr);
  // The cast brings both sides to the same base pointer type for the comparison.
  EXPECT_EQ(handler->ChosenController(),
            static_cast<game::GameStateController*>(handler->levelCompleteController.get()));
}

TEST_F(LeagueCompleteTest, BelowLevelSixARegularPanelPaysTheCoins) {
  Boot(4);  // won: player level 5
  ASSERT_NE(League(), nullptr);
  const int64_t before = Coins();
  ASSERT_TRUE(game().PlayCurrentLevel());
  ASSERT_TRUE(game().RunUntilState(GameState::LevelCompleted));
  LeagueLevelCompleteController* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->CurrentPanel(), screen->regularPanel.get());
  EXPECT_EQ(League()->GetPlayerTrophyCount(), 0);
  // The text names the level won, 4, although the player level is already 5.
  EXPECT_EQ(screen->regularPanel->levelText->text(), "Level 4 completed!");
  game().RunSeconds(3.0);
  EXPECT_EQ(Coins(), before + 20);
}

TEST_F(LeagueCompleteTest, FirstLeagueWinIntroducesThenTrophyCoinsAndClimb) {
  Boot(5);  // won: player level 6
  const int64_t before = Coins();
  // Taken before the win, because the climb is judged against it at the end.
  const int placeBefore = League()->GetPlayerRank();
  ASSERT_TRUE(game().PlayCurrentLevel());
  ASSERT_TRUE(game().RunUntilState(GameState::LevelCompleted));
  LeagueLevelCompleteController* screen = Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->CurrentPanel(), screen->leaderboardPanel.get());
  EXPECT_EQ(League()->GetPlayerTrophyCount(), 1);
  // Stored when the introduction is due, before the player has dismissed it.
  EXPECT_EQ(game().Store().GetInt("show_league_intro"), 1);
  // The panel's trophies are the tier's.
  const float* main = League()->GetCurrentLeagueConfig().mainColor;
  for (auto* t : {screen->leaderboardPanel->trophyIcon.get(),
                  screen->leaderboardPanel->movingTrophyIcon.get()})
    EXPECT_EQ(t->color(), glm::vec4(main[0], main[1], main[2], 1.0f));
  // Two seconds would do for the panel to move on by itself; it is still waiting for a tap.
  game().RunSeconds(2.0);
  EXPECT_TRUE(screen->IsShowingIntroduction());
  EXPECT_EQ(Coins(), before) << "nothing is paid while the introduction waits";
  game().TapScreen({270, 480});
  // Covers what the introduction held back: the trophy, the coins and the climb.
  game().RunSeconds(8.0);
  EXPECT_FALSE(screen->IsShowingIntroduction());
  EXPECT_EQ(Coins(), before + 20);
  // A smaller rank is a higher place.
  EXPECT_LT(League()->GetPlayerRank(), placeBefore);
  EXPECT_EQ(screen->leaderboard->PlayerRank(), League()->GetPlayerRank());

  // Continue twice: one change of state (the home screen, or the next
  // level while the home screen is still locked).
  game().ClearStateTrace();
  screen->OnContinueButton();
  screen->OnContinueButton();
  game().RunSeconds(2.0);
  // Counts both possible exits together, so the test holds whichever one is taken. A second
  // Continue that got through would make the sum 2.
  int leaves = 0;
  for (GameState s : game().StateTrace())
    leaves += s == GameState::HomeScreen || s == GameState::LevelLoading;
  EXPECT_EQ(leaves, 1);
}

TEST_F(LeagueCompleteTest, LaterWinsSkipTheIntroductionAndAddOneTrophyEach) {
  Boot(6);
  // Marks the introduction as seen, after the boot and before the win that would otherwise show
  // it.
  game().Store().SetInt("show_league_intro", 1);
  const int64_t before = Coins();
  ASSERT_TRUE(game().PlayCurrentLevel());
  ASSERT_TRUE(game().RunUntilState(GameState::LevelCompleted));
  LeagueLevelCompleteController* screen = Screen();
  EXPECT_EQ(League()->GetPlayerTrophyCount(), 1);
  game().RunSeconds(0.3);
  EXPECT_FALSE(screen->IsShowingIntroduction());
  // No tap is needed this time; the coins arrive by themselves.
  game().RunSeconds(4.0);
  EXPECT_EQ(Coins(), before + 20);
  EXPECT_EQ(game().Store().GetInt("show_league_intro"), 1);
}

}  // namespace
