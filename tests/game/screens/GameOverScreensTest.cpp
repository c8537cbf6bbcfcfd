// The game-over screens that stand in for the level-fail screen: the
// three-image reveal with its replay and 20 coin-paid moves, and the
// misclick variant's retry for a life and its priced play-on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/puzzle/Level.h"
#include "game/screens/GameOverController.h"
#include "game/screens/MainGameLoop.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;
using game::scenes::MainScreens;

// Returns the first state controller of this type, or nullptr when the chosen screens do not
// include it.
template <class Screen>
Screen* FindScreen() {
  for (auto& ref : game::MainGameLoop::Instance()->stateControllers)
    if (auto* c = dynamic_cast<Screen*>(ref.get())) return c;
  return nullptr;
}

class GameOverScreensTest : public ::testing::Test {
 protected:
  // Boots with `screens` at player level 6 and loses the staying pair.
  void Lose(MainScreens screens, int64_t coins = 200, int lives = 5) {
    HarnessOptions options;
    options.levels = {GameHarness::MakeLevel("Level_Moves", levels::StayingPair())};
    options.prefs = {{"level_", 6}, {"CurrentLives", lives}};
    options.screens = screens;
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    ASSERT_TRUE(game_->RunUntilPlaying());
    // Coins are set only once play has begun, so the amount is exact at the moment of the loss.
    // The cast matches the 32-bit count taken by the manager.
    game::CoinManager::Instance()->SetCoinCount(static_cast<int32_t>(coins));
    // Recording starts after the boot, so the loading of the first level does not appear in the
    // list. Lose can run several times in one test, so the list is emptied and both subscriptions
    // are replaced each time.
    order.clear();
    restartSub = game::EventHub::Instance()->OnRestartLevel.AddListener(
        [this] { order.push_back("restart"); });
    stateSub = game::GameManager::OnGameStateChange().Subscribe([this](GameState s) {
      if (s == GameState::LevelLoading) order.push_back("loading");
    });
    ASSERT_TRUE(LoseTheLevel(*game_));
    // Kept so that a test can tell by pointer whether play went on in the same level or in a
    // freshly loaded one.
    level = game_->CurrentLevel();
  }
  GameHarness& game() { return *game_; }
  int Lives() { return game::LivesManager::Instance()->CurrentLives(); }

  std::optional<GameHarness> game_;
  game::Level* level = nullptr;
  // Declared after game_, so they are destroyed before the game they listen to.
  engine::Subscription restartSub, stateSub;
  std::vector<std::string> order;
};

// One entry per image in sequence order, true where the image is active.
std::vector<bool> Revealed(const game::GameOverController& screen) {
  std::vector<bool> out;
  for (const auto& item : screen.sequenceItems) out.push_back(item->gameObject().activeSelf());
  return out;
}

TEST_F(GameOverScreensTest, TheImagesAreRevealedASecondApartAndAfreshOnEachShowing) {
  Lose(MainScreens::GameOver);
  auto* screen = FindScreen<game::GameOverController>();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->gameObject().activeSelf());
  using V = std::vector<bool>;
  game().RunFrames(1);
  EXPECT_EQ(Revealed(*screen), (V{true, false, false}));
  // The checks sit close to either side of each step: about 0.95 s still shows one image, 1.05 s
  // shows two and 2.05 s shows all three.
  game().RunSeconds(0.95);
  EXPECT_EQ(Revealed(*screen), (V{true, false, false}));
  game().RunSeconds(0.1);
  EXPECT_EQ(Revealed(*screen), (V{true, true, false}));
  game().RunSeconds(1.0);
  EXPECT_EQ(Revealed(*screen), (V{true, true, true}));

  // A second showing starts from all hidden.
  screen->gameObject().SetActive(false);
  screen->gameObject().SetActive(true);
  // Activation itself hides the images, before any frame has run, and the first one returns with
  // the next frame. Otherwise the old, fully revealed row would flash up on a second showing.
  EXPECT_EQ(Revealed(*screen), (V{false, false, false}));
  game().RunFrames(1);
  EXPECT_EQ(Revealed(*screen), (V{true, false, false}));
}

TEST_F(GameOverScreensTest, ReplayRestartsWithoutTakingALife) {
  Lose(MainScreens::GameOver);
  ASSERT_TRUE(TapButton(game(), "GameOverReplayButton"));
  ASSERT_TRUE(game().RunUntilPlaying());
  EXPECT_EQ(Lives(), 5);
  // The restart event must go out before the load begins, so its listeners can react while the
  // lost level is still there.
  EXPECT_EQ(order, (std::vector<std::string>{"restart", "loading"}));
  EXPECT_EQ(game().CurrentLevel()->MovedCount(), 0);
}

TEST_F(GameOverScreensTest, TwentyMovesForCoinsReturnToPlay) {
  Lose(MainScreens::GameOver, 700);
  ASSERT_TRUE(TapButton(game(), "GameOverExtraMoveButton"));
  ASSERT_TRUE(game().RunUntilPlaying(600));
  EXPECT_EQ(game().CurrentLevel(), level) << "the same level goes on";
  EXPECT_EQ(level->MovesLeft(), 20);
  // The 20 moves cost 600, which leaves 100 of the 700 coins.
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 100);
  EXPECT_FALSE(FindScreen<game::GameOverController>()->gameObject().activeSelf());
}

// The price is 600 times one more than the grants so far: 600 with none, 1200 after one. Each
// price is tried with one coin too few and with the exact amount, so a wrong comparison at the
// border would show.
TEST_F(GameOverScreensTest, ThePlayOnIsPricedByTheGrantsAndOfferedOnlyWhenCovered) {
  struct Case {
    int64_t coins;
    int bought;
    bool offered;
    const char* price;
  };
  for (const Case& c : {Case{599, 0, false, "600"}, Case{600, 0, true, "600"},
                        Case{1199, 1, false, "1200"}, Case{1200, 1, true, "1200"}}) {
    SCOPED_TRACE(std::to_string(c.coins) + " coins, " + std::to_string(c.bought) + " bought");
    Lose(MainScreens::Misclick, c.coins);
    auto* screen = FindScreen<game::MisclickGameOverController>();
    ASSERT_NE(screen, nullptr);
    // Adding zero moves still counts as a grant, so the price rises while the number of moves
    // stays the same.
    for (int i = 0; i < c.bought; ++i) level->AddMoveCountNoScale(0);
    // The screen was already entered when the level was lost, before the grants above. Entering it
    // again makes it work out the price and the offer anew.
    screen->Enter();
    EXPECT_EQ(screen->playOnCoinText->text(), c.price);
    EXPECT_EQ(screen->playOnButton->gameObject().activeSelf(), c.offered);
    EXPECT_EQ(screen->playOnButton->IsInteractable(), c.offered);
    // The disabled button takes the place of the play-on, so exactly one of the two is visible.
    EXPECT_EQ(screen->playDisabledButton->gameObject().activeSelf(), !c.offered);
  }
}

TEST_F(GameOverScreensTest, ThePlayOnPaysAddsTenMovesAndPlaysOn) {
  Lose(MainScreens::Misclick, 650);
  ASSERT_TRUE(TapButton(game(), "MisclickPlayOnButton"));
  ASSERT_TRUE(game().RunUntilPlaying(600));
  EXPECT_EQ(game().CurrentLevel(), level) << "the same level goes on";
  EXPECT_EQ(level->MovesLeft(), 10);
  // The first play-on costs 600, so 650 coins leave 50. It gives 10 moves, where the other screen
  // gives 20 for the same price.
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 50);
}

TEST_F(GameOverScreensTest, RetryTakesOneLifeAndRestartsBeforeTheLoad) {
  Lose(MainScreens::Misclick);
  ASSERT_TRUE(TapButton(game(), "MisclickRetryButton"));
  // A second tap while the screen goes takes nothing more.
  FindScreen<game::MisclickGameOverController>()->OnRetryButton();
  ASSERT_TRUE(game().RunUntilPlaying());
  EXPECT_EQ(Lives(), 4);
  EXPECT_EQ(order, (std::vector<std::string>{"restart", "loading"}));
}

TEST_F(GameOverScreensTest, RetryTakesNoLifeWhileLivesArePaused) {
  Lose(MainScreens::Misclick);
  // The pause starts after the loss and before the tap, so only the retry is affected. The same
  // tap without a pause leaves 4 lives in the test above.
  game::LivesManager::Instance()->PauseLives(30);
  ASSERT_TRUE(TapButton(game(), "MisclickRetryButton"));
  ASSERT_TRUE(game().RunUntilPlaying());
  EXPECT_EQ(Lives(), 5);
}

}  // namespace
}  // namespace gametest
