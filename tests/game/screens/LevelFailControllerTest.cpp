/*
 * Checks the screen shown when the moves run out: its offers, their cost and where the player goes
 * next. Lose boots a game from a FailSetup, loses the level on purpose and keeps pointers to the
 * screen and the level. The tests then press buttons through the input path, let frames or game
 * time pass, and compare lives, coins, stored rewards and restart events. Several tests loop over
 * cases and end the game after each, so whatever Lose sets is valid for one case only.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RefillLives.h"
#include "game/puzzle/Level.h"
#include "game/screens/LevelFailController.h"
#include "game/screens/MainGameLoop.h"
#include "game/screens/ResultScreenSeams.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"
#include "sdk/CallLog.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;
using game::LevelFailController;

// The defaults describe a player with full choices: lives to spend, no stored reward and too few
// coins for the 600-coin price. Cases name just the fields they change, and C++ requires those
// names in the order declared here.
struct FailSetup {
  int playerLevel = 6;
  int lives = 5;
  int storedRewards = 0;
  int64_t coins = 200;
  bool coinVariant = false;
  bool lifeVariant = false;
};

class FailScreenTest : public ::testing::Test {
 protected:
  // Boots at `s` and loses the staying pair.
  void Lose(const FailSetup& s) {
    // Level, lives and rewards are stored preferences, so they have to be set before the game
    // boots.
    HarnessOptions options;
    options.levels = {GameHarness::MakeLevel("Level_Moves", levels::StayingPair())};
    options.prefs = {{"level_", s.playerLevel},
                     {"CurrentLives", s.lives},
                     {"extra_move_reward", s.storedRewards}};
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    // The groups are set between boot and play, before the fail screen is entered and reads them.
    if (s.coinVariant) game::ABTestManager::ExtraMoveCoinTest.SetValue("coin");
    if (s.lifeVariant) game::ABTestManager::LifeTest.SetValue("no_life");
    ASSERT_TRUE(game_->RunUntilPlaying());
    game::CoinManager::Instance()->SetCoinCount(static_cast<int32_t>(s.coins));
    restarts = 0;
    // Subscribed before the loss so that no restart is missed. The counter is reset just above
    // because Lose runs once per case.
    restartSub = game::EventHub::Instance()->OnRestartLevel.AddListener([this] { ++restarts; });
    ASSERT_TRUE(LoseTheLevel(*game_));
    // The screen is found by its type among the main loop's controllers; entries of other types
    // give null and are skipped.
    for (auto& ref : game::MainGameLoop::Instance()->stateControllers)
      if (auto* c = dynamic_cast<LevelFailController*>(ref.get())) screen = c;
    ASSERT_NE(screen, nullptr);
    level = game_->CurrentLevel();
  }
  GameHarness& game() { return *game_; }
  int Lives() { return game::LivesManager::Instance()->CurrentLives(); }
  // An unset reference counts as hidden.
  bool Shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }
  // The panel's buttons through the input path.
  bool Tap(const char* name) { return TapButton(game(), name); }

  std::optional<GameHarness> game_;
  LevelFailController* screen = nullptr;
  game::Level* level = nullptr;
  // Declared after game_, so it is destroyed first when the fixture ends and the subscription goes
  // before the game does.
  engine::Subscription restartSub;
  int restarts = 0;
};

TEST_F(FailScreenTest, EntryShowsTheOfferOfTheRewardsCoinsAndGroupsInForce) {
  struct Case {
    const char* name;
    FailSetup setup;
    bool badge, adIcon, coinPrice, giveUp;
  };
  // A stored reward comes first and needs neither video nor coins. In the coin variant 5000 coins
  // cover the price of 600, while the default 200 don't and the offer falls back to a video. The
  // life variant keeps the video but swaps giving up for a restart.
  const Case cases[] = {
      {"two stored rewards", {.storedRewards = 2}, true, false, false, true},
      {"none stored: a video", {}, false, true, false, true},
      {"coin variant, price covered",
       {.coins = 5000, .coinVariant = true},
       false,
       false,
       true,
       true},
      {"coin variant, price not covered", {.coinVariant = true}, false, true, false, true},
      {"life variant", {.lifeVariant = true}, false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lose(c.setup);
    game().RunFrames(2);
    EXPECT_TRUE(screen->outOfMovesAnimation->IsShown());
    EXPECT_EQ(screen->extraMoveCountText->text(), "+10 MOVES");
    EXPECT_EQ(Shown(screen->extraMoveInstanceCountObj), c.badge);
    // The number is written even when the badge is hidden, so it reads "0" with nothing stored.
    EXPECT_EQ(screen->extraInstanceCountText->text(), std::to_string(c.setup.storedRewards));
    EXPECT_EQ(Shown(screen->extraMoveAdIcon), c.adIcon);
    EXPECT_EQ(Shown(screen->extraMoveCoinGo), c.coinPrice);
    if (c.setup.coinVariant) {
      // The price is filled in even if the player can't pay it and the video icon is shown
      // instead.
      EXPECT_EQ(screen->extraMoveCoinCountText->text(), "600");
    }
    // Orange while it offers a video.
    EXPECT_EQ(screen->extraMoveButtonImage->color(),
              c.adIcon ? game::UIStyle::kOffer : game::UIStyle::kGo);
    // The two buttons exclude each other, so exactly one way out besides the offer is active.
    EXPECT_EQ(screen->giveUpPlayButton->gameObject().activeSelf(), c.giveUp);
    EXPECT_EQ(screen->restartButton->gameObject().activeSelf(), !c.giveUp);
    game_.reset();
  }
}

TEST_F(FailScreenTest, AStoredRewardGrantsTenMovesWithoutAVideoAndPlayResumesAfterTheHide) {
  Lose({.storedRewards = 2});
  ASSERT_TRUE(Tap("ExtraMoveButton"));
  EXPECT_EQ(level->MovesLeft(), 10);
  // One of the two stored rewards is spent, which leaves 1.
  EXPECT_EQ(game().Store().GetInt("extra_move_reward", -1), 1);
  EXPECT_FALSE(screen->outOfMovesAnimation->IsShown());
  EXPECT_EQ(game().State(), GameState::LevelFailed) << "the panel closes first";
  ASSERT_TRUE(game().RunUntilPlaying(60));
  EXPECT_EQ(game().Calls().Count("ads", "showRewardedAd"), 0u);
  EXPECT_FALSE(screen->gameObject().activeSelf());
  // Going on with extra moves costs no life.
  EXPECT_EQ(Lives(), 5);
}

// The first press turns the screen's input off: a second one, in the same
// frame or the next, spends nothing more.
TEST_F(FailScreenTest, ADoubleTapSpendsOneRewardPaysOnceAndAsksForOneVideo) {
  struct Case {
    const char* name;
    FailSetup setup;
    int rewardsLeft;
    int64_t coinsLeft;
    size_t videos;
  };
  // Each case pays in one currency and must leave the others alone: 2 rewards become 1, 5000 coins
  // become 5000 - 600 = 4400, and a video takes neither.
  const Case cases[] = {
      {"stored rewards", {.storedRewards = 2}, 1, 200, 0},
      {"coins", {.coins = 5000, .coinVariant = true}, 0, 4400, 0},
      {"video", {}, 0, 200, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Lose(c.setup);
    ASSERT_TRUE(Tap("ExtraMoveButton"));
    engine::ui::Button* button = FindButton("ExtraMoveButton");
    ASSERT_NE(button, nullptr);
    // Presses the button object directly, in the same frame and without the input path.
    button->Press();
    game().RunFrames(1);
    // Calls the handlers themselves, so the guard has to sit in the screen and not just in its
    // buttons.
    screen->OnAdExtraMoveButton();
    screen->OnKeepPlayButton();
    // The limit is higher than in the other tests because the video has to run before play goes
    // on.
    ASSERT_TRUE(game().RunUntilPlaying(300));
    // Play resumes in the same level, so the pointer kept by Lose still holds the grant count.
    EXPECT_EQ(level->ExtraMoveBoughtCount(), 1);
    EXPECT_EQ(level->MovesLeft(), 10);
    EXPECT_EQ(game().Store().GetInt("extra_move_reward", -1), c.rewardsLeft);
    EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), c.coinsLeft);
    EXPECT_EQ(game().Calls().Count("ads", "showRewardedAd"), c.videos);
    game_.reset();
  }
}

TEST_F(FailScreenTest, InTheCoinVariantThePriceDoublesWithEveryGrantOfTheLevel) {
  Lose({.coins = 5000, .coinVariant = true});
  // The price follows the grants already made in this level: 600, then 600 * 2 = 1200, then 1200 *
  // 2 = 2400. The level is never restarted in between, or the count would begin again.
  for (const char* price : {"600", "1200", "2400"}) {
    SCOPED_TRACE(price);
    ASSERT_EQ(game().State(), GameState::LevelFailed);
    game().RunFrames(1);
    EXPECT_EQ(screen->extraMoveCoinCountText->text(), price);
    ASSERT_TRUE(Tap("ExtraMoveButton"));
    ASSERT_TRUE(game().RunUntilPlaying(120));
    // Down to the last move, then lose again.
    level->RemoveMoveCount(level->MovesLeft() - 1);
    ASSERT_TRUE(LoseTheLevel(game()));
  }
  // The three grants cost 600 + 1200 + 2400 = 4200, and 5000 - 4200 = 800.
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 800);
  size_t sinks = 0;
  for (const auto& r : game().Calls().Records())
    if (r.service == "analytics" && r.name == "resource" && r.args["flow"] == "sink") {
      ++sinks;
      EXPECT_EQ(r.args["itemType"], "extra");
      EXPECT_EQ(r.args["itemId"], "extramove");
    }
  // One spending event per grant, so no payment goes unreported or is reported twice.
  EXPECT_EQ(sinks, 3u);
}

TEST_F(FailScreenTest, GivingUpCostsALifeAndRestartsOrWithTheLastLifeOpensTheBuyALifePopUp) {
  for (int lives : {2, 1}) {
    SCOPED_TRACE(lives);
    Lose({.lives = lives});
    std::vector<bool> reports;
    // Takes the place of the real report and notes its argument. The lambda refers to the local
    // list, and the game is ended while that list is still in scope.
    game::ResultScreenSeams::Get().notifyLoseLifeLeave = [&](bool leave) {
      reports.push_back(leave);
    };
    ASSERT_TRUE(Tap("GiveUpButton"));
    EXPECT_EQ(Lives(), lives - 1);
    // Reported exactly once, with false: the player gives up the try but doesn't leave for another
    // screen.
    EXPECT_EQ(reports, std::vector<bool>{false});
    EXPECT_FALSE(screen->outOfMovesAnimation->IsShown());
    game().RunSeconds(0.5);
    // With 2 lives one is left and the level restarts. With 1 none is left, so the restart is held
    // back and the pop-up opens over a failed level whose panel is gone.
    if (lives > 1) {
      EXPECT_EQ(restarts, 1);
      EXPECT_TRUE(game().RunUntilPlaying(60));
      EXPECT_FALSE(game::RefillLives::Instance()->IsOpen());
    } else {
      EXPECT_EQ(restarts, 0);
      EXPECT_EQ(game().State(), GameState::LevelFailed);
      EXPECT_TRUE(game::RefillLives::Instance()->IsOpen());
      EXPECT_FALSE(screen->outOfMovesAnimation->gameObject().activeSelf());
    }
    game_.reset();
  }
}

TEST_F(FailScreenTest, ClosingTheBuyALifePopUpWithNoLifeGoesHomeAboveLevelTenElseRestarts) {
  struct Case {
    int playerLevel;
    bool homeScreen;
    GameState next;
    bool restart;
  };
  // The second and third cases both load a level, but only the third raises the restart event, so
  // the restart count tells them apart.
  for (const Case& c : {Case{11, true, GameState::HomeScreen, false},
                        Case{11, false, GameState::LevelLoading, false},
                        Case{9, true, GameState::LevelLoading, true}}) {
    SCOPED_TRACE(c.playerLevel);
    Lose({.playerLevel = c.playerLevel, .lives = 0});
    // "Main" lists its home screen; without it the choice falls back to a level.
    if (!c.homeScreen)
      std::erase_if(game::MainGameLoop::Instance()->stateControllers,
                    [](auto& r) { return r && r->State() == GameState::HomeScreen; });
    ASSERT_TRUE(game::RefillLives::Instance()->IsOpen()) << "no life: the pop-up comes first";
    // Cleared before the close button is tapped, so the trace begins with what closing brings
    // about.
    game().ClearStateTrace();
    ASSERT_TRUE(TapButton(game(), "CloseButton"));
    game().RunSeconds(0.2);
    if (c.restart) {
      // Only 0.2 s have passed. The second wait brings the total to 0.4 s, past the 0.3 s delay.
      EXPECT_TRUE(game().StateTrace().empty()) << "the restart waits 0.3 s";
    }
    game().RunSeconds(0.2);
    ASSERT_FALSE(game().StateTrace().empty());
    EXPECT_EQ(game().StateTrace().front(), c.next);
    EXPECT_EQ(restarts, c.restart ? 1 : 0);
    game_.reset();
  }
}

TEST_F(FailScreenTest, ALifeThatCameBackWhileThePopUpWasOpenLeavesThePlayerTheScreensChoices) {
  Lose({.lives = 0});
  ASSERT_TRUE(game::RefillLives::Instance()->IsOpen());
  // Moves the wall clock, which the lives run on, without playing 901 s of frames. The following
  // 1.1 s of game time lets the lives be counted again, and one comes back.
  game().WallClock().Advance(std::chrono::seconds(901));
  game().RunSeconds(1.1);
  ASSERT_EQ(Lives(), 1);
  ASSERT_TRUE(TapButton(game(), "CloseButton"));
  game().RunSeconds(0.5);
  // With a life in hand, closing the pop-up neither goes home nor restarts; the fail panel is back
  // and takes input.
  EXPECT_EQ(game().State(), GameState::LevelFailed);
  EXPECT_TRUE(screen->outOfMovesAnimation->IsShown());
  EXPECT_TRUE(screen->IsInteractable());
  // The choices work again: giving up takes the life that came back.
  ASSERT_TRUE(Tap("GiveUpButton"));
  EXPECT_EQ(Lives(), 0);
  game().RunSeconds(0.3);
  EXPECT_TRUE(game::RefillLives::Instance()->IsOpen());
}

TEST_F(FailScreenTest, InTheLifeVariantCloseAndRestartReplayTheLevelWithoutTakingALife) {
  for (const char* button : {"OutOfMovesCloseButton", "LevelFailRestartButton"}) {
    SCOPED_TRACE(button);
    Lose({.lifeVariant = true});
    ASSERT_TRUE(Tap(button));
    const bool close = std::string(button) == "OutOfMovesCloseButton";
    // Close hides the panel and raises the restart at once; restart leaves both to the change.
    EXPECT_EQ(screen->outOfMovesAnimation->IsShown(), !close);
    EXPECT_EQ(restarts, close ? 1 : 0);
    EXPECT_EQ(game().State(), GameState::LevelFailed);
    ASSERT_TRUE(game().RunUntilPlaying(60));
    // Both buttons end with a single restart event; the one raised early by close isn't followed
    // by a second.
    EXPECT_EQ(restarts, 1);
    // Asks the game for its level again, so the check looks at the replayed one. No worm has been
    // moved in it yet.
    EXPECT_EQ(game().CurrentLevel()->MovedCount(), 0);
    EXPECT_EQ(Lives(), 5);
    game_.reset();
  }
}

TEST(FailScreenPrice, TheCoinPriceDoublesAndNeverOverflows) {
  EXPECT_EQ(LevelFailController::ExtraMovePrice(0), 600);
  EXPECT_EQ(LevelFailController::ExtraMovePrice(1), 1200);
  EXPECT_EQ(LevelFailController::ExtraMovePrice(3), 4800);
  // 600 << 21 is 1,258,291,200 and still fits an int, whose largest value is 2,147,483,647. One
  // more doubling gives 2,516,582,400, so from 22 grants on the price stays at the maximum.
  EXPECT_EQ(LevelFailController::ExtraMovePrice(21), 600 << 21);
  EXPECT_EQ(LevelFailController::ExtraMovePrice(22), std::numeric_limits<int>::max());
  // A shift by 64 is undefined for an int, so the limit has to be applied before shifting and not
  // to the result.
  EXPECT_EQ(LevelFailController::ExtraMovePrice(64), std::numeric_limits<int>::max());
}

}  // namespace
}  // namespace gametest
