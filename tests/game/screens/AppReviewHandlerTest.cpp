// The store-review prompt: its schedule from level 20, the review panel at
// the start of level 20's play, the store's flow and the thank-you panel,
// and the handler off once shown.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/screens/AppReviewHandler.h"
#include "game/services/AndroidReviewHandler.h"
#include "game/ui/UIPanelAnimation.h"
#include "sdk/CallLog.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::AppReviewHandler;
using game::GameState;
using H = GameHarness;

// Builds a level with a single worm, so one tap on worm 0 is enough to win it.
game::LevelFile OneWorm(const std::string& name) {
  return H::MakeLevel(name, {H::StraightWorm({0, 0, 0}, {0, 1, 0}, 3)});
}

// The true argument makes the search cover inactive objects too. The tests need that, because they
// read activeSelf on a handler that has switched itself off.
AppReviewHandler* Handler() {
  return engine::FindObjectOfType<AppReviewHandler>(true);
}

// Walks the player level upwards and calls the handler directly, with no level really played. The
// tries at 20, 21, 23, 26, 30, 35 and 41 lie 1, 2, 3, 4, 5 and 6 levels apart, and the store's
// review information is requested once, at 19, one level before the first try.
TEST(AppReviewSchedule, InformationOnceAtNineteenAndTriesAtGrowingDistances) {
  GameHarness game({.levels = std::vector{OneWorm("Level_A")}});
  ASSERT_TRUE(game.RunUntilPlaying());
  AppReviewHandler* handler = Handler();
  ASSERT_NE(handler, nullptr);
  std::vector<int> tries;
  long requestedAt = -1;
  for (int n = 18; n <= 45; ++n) {
    game::GameManager::SetPlayerLevel(n);
    // Both values are read before the call, so a rise in the count or a moved nextShowLevel can
    // only be put down to this level number.
    const size_t before = game.Calls().Count("review", "requestReviewFlow");
    const int next = handler->nextShowLevel;
    handler->OnLevelCompleted(nullptr);
    if (game.Calls().Count("review", "requestReviewFlow") > before) {
      EXPECT_EQ(requestedAt, -1) << "requested twice";
      requestedAt = n;
    }
    // A try is recognised by the handler moving its next level on, not by a panel, so it counts
    // whether or not anything was shown.
    if (handler->nextShowLevel != next) tries.push_back(n);
    game.RunFrames(3);
  }
  EXPECT_EQ(requestedAt, 19);
  EXPECT_EQ(tries, (std::vector<int>{20, 21, 23, 26, 30, 35, 41}));
}

class AppReviewTest : public ::testing::Test {
 protected:
  // The stored level is 19, so the first win brings the player to 20, the first scheduled level.
  // The shown argument seeds the flag that decides whether the handler stays on at boot.
  void Boot(sdk::ServiceMode review = sdk::ServiceMode::Fill, int shown = 0) {
    HarnessOptions options;
    options.levels = std::vector{OneWorm("Level_A"), OneWorm("Level_B")};
    options.prefs = {{"level_", 19}, {"review_shown", shown}};
    options.services.review.mode = review;
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
  }
  // Wins the level in play and goes on to the next one.
  void WinAndGoOn() {
    // Waiting here first lets the helper be called twice in a row. It returns right after the tap
    // on the home play button, when the next level may still be loading, so callers have to wait
    // for play or for the panel themselves.
    ASSERT_TRUE(game_->RunUntilPlaying());
    ASSERT_TRUE(game_->TapWorm(*game_->CurrentLevel()->GetWormAt(0)));
    ASSERT_TRUE(TapButton(*game_, "LevelCompleteNextButton"));
    // From level 11 a win leads home; its play button starts the next level.
    ASSERT_TRUE(TapButton(*game_, "HomePlayButton", 1200));
  }
  // Asks for an active object as well as a shown panel, and gives false when no handler exists, so
  // it can be polled on every frame of a RunUntil.
  bool ReviewShown() {
    AppReviewHandler* h = Handler();
    return h && h->reviewPanel->gameObject().activeSelf() && h->reviewPanel->IsShown();
  }
  std::optional<GameHarness> game_;
};

TEST_F(AppReviewTest, AtLevelTwentyThePanelAsksThenTheFlowThenThanksThenOff) {
  Boot();
  WinAndGoOn();
  ASSERT_TRUE(game_->RunUntil([&] { return ReviewShown(); }, 600)) << "no review panel at 20";
  EXPECT_EQ(game::GameManager::PlayerLevel(), 20);
  EXPECT_EQ(game_->State(), GameState::Paused);
  // The flag is already stored while the panel is still up, before any button is tapped, so
  // leaving the game at this point also counts as having been asked.
  EXPECT_EQ(game_->Store().GetInt("review_shown", 0), 1);

  ASSERT_TRUE(TapButton(*game_, "ReviewContinueButton"));
  ASSERT_TRUE(TapButton(*game_, "ThankYouContinueButton"));
  // The exact count of 1 also catches a flow launched twice, once from each of the two buttons.
  EXPECT_EQ(game_->Calls().Count("review", "launchReviewFlow"), 1u);
  ASSERT_TRUE(game_->RunUntilPlaying());
  EXPECT_FALSE(Handler()->gameObject().activeSelf());

  // Shown once: after a restart the handler stays off.
  game_->Restart();
  ASSERT_TRUE(game_->RunUntilPlaying());
  EXPECT_FALSE(Handler()->gameObject().activeSelf());
}

// The stored flag is read at boot, not at each try. Closing the panel leaves the handler active
// with the flag at 1, so it asks again at 21 in the same run, while the restart finds the 1 and
// switches it off.
TEST_F(AppReviewTest, ClosedWithoutContinuingItAsksAgainThisRunOnly) {
  Boot();
  WinAndGoOn();
  ASSERT_TRUE(game_->RunUntil([&] { return ReviewShown(); }, 600));
  ASSERT_TRUE(TapButton(*game_, "ReviewCloseButton"));
  ASSERT_TRUE(game_->RunUntilPlaying());
  EXPECT_TRUE(Handler()->gameObject().activeSelf());
  WinAndGoOn();
  EXPECT_TRUE(game_->RunUntil([&] { return ReviewShown(); }, 600)) << "again at 21";
  // Shown once already: after a restart it asks no more.
  game_->Restart();
  ASSERT_TRUE(game_->RunUntilPlaying());
  EXPECT_FALSE(Handler()->gameObject().activeSelf());
  EXPECT_FALSE(ReviewShown());
}

// With the service failing, a try shows no panel and leaves review_shown at 0, so the handler is
// not used up and the schedule simply goes on.
TEST_F(AppReviewTest, NotReadyLogsAndWaitsForTheNextScheduledLevel) {
  Boot(sdk::ServiceMode::Fail);
  WinAndGoOn();
  ASSERT_TRUE(game_->RunUntilPlaying());
  game_->RunFrames(10);
  EXPECT_TRUE(game_->Logs().Contains("APP_REVIEW::: android review flow not ready"));
  EXPECT_FALSE(ReviewShown());
  EXPECT_EQ(game_->Store().GetInt("review_shown", 0), 0);
  // The next scheduled level tries again.
  WinAndGoOn();
  ASSERT_TRUE(game_->RunUntilPlaying());
  game_->RunFrames(10);
  // One line comes from the try at 20 and one from the try at 21.
  EXPECT_EQ(game_->Logs().Count("APP_REVIEW::: android review flow not ready"), 2u);
}

// A stored 7 has to work like 1, so the handler must test for a value other than zero and not for
// equality with 1.
TEST_F(AppReviewTest, AnyShownValueOtherThanZeroKeepsItOff) {
  Boot(sdk::ServiceMode::Fill, 7);
  ASSERT_TRUE(game_->RunUntilPlaying());
  EXPECT_FALSE(Handler()->gameObject().activeSelf());
}

}  // namespace
}  // namespace gametest
