// The star variant's result screens: the won level's moves left on the
// points bar and the next step by group and player level; the lost level's
// give-up (once per showing), play-on and out-of-lives panel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RefillLives.h"
#include "game/puzzle/Level.h"
#include "game/screens/InfiniteProgressBar.h"
#include "game/screens/MainGameLoop.h"
#include "game/screens/StarLevelControllers.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;
using game::scenes::MainScreens;
using H = GameHarness;

// Returns the first controller in the game loop's list that is a Screen, or null if there is none.
// It needs a booted game, and it also finds screens that are not showing yet, so a test can fetch
// one while play is still going on.
template <class Screen>
Screen* FindScreen() {
  for (auto& ref : game::MainGameLoop::Instance()->stateControllers)
    if (auto* c = dynamic_cast<Screen*>(ref.get())) return c;
  return nullptr;
}

// A level that a single tap wins, which is what Win() relies on.
game::LevelFile OneWorm(const std::string& name) {
  return H::MakeLevel(name, {H::StraightWorm({0, 0, 0}, {0, 1, 0}, 3)});
}

// Runs a whole game with the star variant's screens. A test calls Boot() first, since the other
// helpers use the game it creates.
class StarScreensTest : public ::testing::Test {
 protected:
  // May be called more than once in a test: emplace destroys the running game before it builds the
  // next. Level and lives are seeded as stored values, so the game starts with them in place.
  void Boot(std::vector<game::LevelFile> levels, int playerLevel, int lives = 5) {
    HarnessOptions options;
    options.levels = std::move(levels);
    options.prefs = {{"level_", playerLevel}, {"CurrentLives", lives}};
    options.screens = MainScreens::Star;
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    ASSERT_TRUE(game_->RunUntilPlaying());
    // Reset here because a repeated Boot() would otherwise carry over the count from the game
    // before.
    restarts = 0;
    restartSub = game::EventHub::Instance()->OnRestartLevel.AddListener([this] { ++restarts; });
  }
  // Taps the first worm and waits up to 600 frames for the win, so it suits levels that one worm
  // clears.
  void Win() {
    ASSERT_TRUE(game_->TapWorm(*game_->CurrentLevel()->GetWormAt(0)));
    ASSERT_TRUE(game_->RunUntilState(GameState::LevelCompleted, 600));
  }
  GameHarness& game() { return *game_; }
  int Lives() { return game::LivesManager::Instance()->CurrentLives(); }

  // Optional because the harness takes its options when built, and those are known only in Boot().
  // The subscription is declared after it and so is released before the game is destroyed.
  std::optional<GameHarness> game_;
  engine::Subscription restartSub;
  int restarts = 0;
};

TEST_F(StarScreensTest, AWonLevelFillsThePointsBarWithItsMovesLeft) {
  Boot({OneWorm("Level_A"), OneWorm("Level_B")}, 6);
  // Starts the stored total at zero, so that the bar's final value equals the moves left and
  // nothing else.
  game().Store().SetInt("progression_points", 0);
  Win();
  auto* screen = FindScreen<game::StarLevelCompleteController>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->gameObject().activeSelf());
  // Moves left over to score (a one-worm level leaves none of its own).
  game().CurrentLevel()->AddMoveCountNoScale(5);
  // Read after the five moves were added. The screen is already active here but has not scored
  // yet, so it counts them too.
  const int movesLeft = game().CurrentLevel()->MovesLeft();
  ASSERT_GT(movesLeft, 0);
  game().RunSeconds(0.5);
  EXPECT_EQ(screen->progressBar->CurrentPoints(), 0) << "the points wait for the panel";
  game().RunSeconds(12.0);
  EXPECT_EQ(screen->progressBar->CurrentPoints(), movesLeft);
  // The default of -1 tells a missing key from a stored 0.
  EXPECT_EQ(game().Store().GetInt("progression_points", -1), movesLeft);
}

TEST_F(StarScreensTest, NextFollowsTheMisclickGroupAndThePlayerLevel) {
  struct Case {
    bool variant;
    int playerLevel;
    GameState expected;
  };
  // The expected state is the first one published after the press. The control group goes straight
  // to a load at each level tried; the variant reaches home at level 12.
  const Case cases[] = {
      {false, 2, GameState::LevelLoading},
      {false, 4, GameState::LevelLoading},
      {false, 12, GameState::LevelLoading},
      {true, 2, GameState::LevelLoading},
      // Home is asked for, and turned into a load up to level 10.
      {true, 4, GameState::LevelLoading},
      {true, 12, GameState::HomeScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variant ? "variant" : "control") + " at level " +
                 std::to_string(c.playerLevel));
    // Boots one level lower because the win raises the player level by one: the row for level 12
    // starts at 11.
    Boot({OneWorm("Level_A"), OneWorm("Level_B")}, c.playerLevel - 1);
    // The control rows stand first in the table, so none of them runs after this call.
    if (c.variant) game::ABTestManager::MisclickTest.SetValue("01");
    auto* screen = FindScreen<game::StarLevelCompleteController>();
    ASSERT_NE(screen, nullptr);
    // Ignored while the published state is not the win.
    screen->OnNextButton();
    EXPECT_EQ(game().State(), GameState::Playing);
    Win();
    ASSERT_EQ(game::GameManager::PlayerLevel(), c.playerLevel);
    // The trace's length before the press is the index of the first state change that follows it.
    // Reading that entry still works if the game has already moved on to a later state.
    const size_t before = game().StateTrace().size();
    ASSERT_TRUE(TapButton(game(), "StarLevelNextButton"));
    ASSERT_GT(game().StateTrace().size(), before);
    EXPECT_EQ(game().StateTrace()[before], c.expected);
    // A second press after the change is ignored.
    const size_t changes = game().StateTrace().size();
    screen->OnNextButton();
    EXPECT_EQ(game().StateTrace().size(), changes);
  }
}

TEST_F(StarScreensTest, GivingUpShowsTheBannerForTwoSecondsThenReloadsForOneLife) {
  Boot({H::MakeLevel("Level_Moves", levels::StayingPair())}, 6);
  ASSERT_TRUE(LoseTheLevel(game()));
  auto* screen = FindScreen<game::StarLevelFailController>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(TapButton(game(), "StarGiveUpButton"));
  // A second tap during the banner does nothing more.
  screen->OnGiveUpButton();
  game().RunFrames(1);
  EXPECT_TRUE(screen->failText->activeSelf());
  // About 1.8 s into the banner nothing has been taken yet. The further 0.4 s below passes the
  // two-second mark, when the banner goes and the life is paid.
  game().RunSeconds(1.8);
  EXPECT_EQ(game().State(), GameState::LevelFailed);
  EXPECT_EQ(Lives(), 5);
  game().RunSeconds(0.4);
  EXPECT_FALSE(screen->failText->activeSelf());
  EXPECT_EQ(Lives(), 4);
  ASSERT_TRUE(game().RunUntilPlaying());
  // Longer than one banner, so a second countdown started by the extra tap would have cost another
  // life by now.
  game().RunSeconds(2.5);
  EXPECT_EQ(Lives(), 4) << "one life for one give-up";
  EXPECT_EQ(restarts, 0) << "no restart event on this path";
  size_t loads = 0;
  // Each comparison adds 0 or 1, which counts the loads in the trace.
  for (GameState s : game().StateTrace()) loads += s == GameState::LevelLoading;
  EXPECT_EQ(loads, 2u) << "the boot's load and one more";
}

// A screen of its own, outside the state machine's list, so that nothing
// switches it off while its banner shows: only the screen's own guard keeps a
// second tap from taking a second life and asking for a second load.
TEST_F(StarScreensTest, ASecondGiveUpDuringTheBannerTakesNoSecondLifeAndNoSecondLoad) {
  Boot({H::MakeLevel("Level_Moves", levels::StayingPair())}, 6);
  auto* screen =
      engine::GameObject::Create("StarFailScreen")->AddComponent<game::StarLevelFailController>();
  // The state machine does not drive this screen, so the test does the set-up and calls Enter()
  // itself.
  screen->Initialize(game::IGameStateManager::Find());
  ASSERT_TRUE(LoseTheLevel(game()));
  screen->Enter();
  // Drops the boot's load from the trace, so the count below is 1 and not 2.
  game().ClearStateTrace();
  screen->OnGiveUpButton();
  game().RunSeconds(0.5);
  screen->OnGiveUpButton();
  // Ends 3 s after the first tap. The first banner ends at 2 s, and one started by the second tap
  // would have ended at 2.5 s, so both would show in the counts.
  game().RunSeconds(2.5);
  EXPECT_EQ(Lives(), 4);
  size_t loads = 0;
  for (GameState s : game().StateTrace()) loads += s == GameState::LevelLoading;
  EXPECT_EQ(loads, 1u);
  // Shown again, the screen gives up again.
  ASSERT_TRUE(LoseTheLevel(game()));
  screen->Enter();
  // The guard lasts for one showing: after a new loss and Enter() the button works again and lives
  // go from 4 to 3.
  screen->OnGiveUpButton();
  game().RunSeconds(2.5);
  EXPECT_EQ(Lives(), 3);
}

TEST_F(StarScreensTest, WithNoLivesTheGiveUpOpensThePanelWhoseCloseGoesHome) {
  // Level 12 matters as much as the zero lives: up to level 10 a request for home is turned into a
  // load, and the last check would fail.
  Boot({H::MakeLevel("Level_Moves", levels::StayingPair())}, 12, 0);
  ASSERT_TRUE(LoseTheLevel(game()));
  auto* screen = FindScreen<game::StarLevelFailController>();
  ASSERT_TRUE(TapButton(game(), "StarGiveUpButton"));
  game().RunFrames(1);
  EXPECT_TRUE(screen->refillLivesUI->activeSelf());
  // With no life to pay, the panel replaces the give-up, so no countdown is running behind it.
  EXPECT_FALSE(screen->IsGivingUp());
  // Its refill opens the buy-a-life pop-up over it.
  auto* refill = game::RefillLives::Instance();
  ASSERT_NE(refill, nullptr);
  ASSERT_FALSE(refill->IsOpen());
  ASSERT_TRUE(TapButton(game(), "StarRefillLivesButton"));
  game().RunFrames(1);
  EXPECT_TRUE(refill->IsOpen());
  // The pop-up lies over the panel, so it is closed and given half a second before the panel's own
  // close button is tapped.
  refill->Close();
  game().RunSeconds(0.5);
  ASSERT_TRUE(TapButton(game(), "StarRefillLivesCloseButton"));
  game().RunFrames(1);
  EXPECT_EQ(game().State(), GameState::HomeScreen);
}

TEST_F(StarScreensTest, ThePlayOnPaysAddsTenMovesAndPlaysOn) {
  Boot({H::MakeLevel("Level_Moves", levels::StayingPair())}, 6);
  game::CoinManager::Instance()->SetCoinCount(700);
  ASSERT_TRUE(LoseTheLevel(game()));
  game::Level* level = game().CurrentLevel();
  ASSERT_TRUE(TapButton(game(), "StarPlayOnButton"));
  ASSERT_TRUE(game().RunUntilPlaying(600));
  EXPECT_EQ(game().CurrentLevel(), level) << "the same level goes on";
  EXPECT_EQ(game().CurrentLevel()->MovesLeft(), 10);
  // The first play-on costs 600, leaving 700 - 600 = 100 coins. After it the price has doubled to
  // 1200.
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 100);
  EXPECT_EQ(FindScreen<game::StarLevelFailController>()->GetPlayOnPrice(), 1200);
}

}  // namespace
}  // namespace gametest
