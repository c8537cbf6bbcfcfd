// Every answer of a rewarded video on each result screen's video choice: the
// double-coins button of the complete screen and the extra-moves button of
// the fail screen.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "game/economy/CoinManager.h"
#include "game/puzzle/Level.h"
#include "game/screens/LevelCompleteABHandler.h"
#include "game/screens/LevelCompleteController.h"
#include "game/screens/LevelFailController.h"
#include "game/screens/MainGameLoop.h"
#include "game/ui/NoInternetUI.h"
#include "game/ui/UIPanelAnimation.h"
#include "sdk/CallLog.h"
#include "sdk/Services.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;
using game::TideRVResult;
using H = GameHarness;

// The screen decides the levels, the way to reach it, the button tapped and the checks made
// afterwards.
enum class Screen { Complete, Fail };

struct AnswerCase {
  const char* name;
  Screen screen;
  TideRVResult answer;
};

// How the stand-in network is made to give each answer.
void ConfigureBoot(TideRVResult answer, sdk::ServicesConfig& config) {
  // No video ever fills: none is ready when asked for.
  if (answer == TideRVResult::NotAvailable) config.ads.mode = sdk::ServiceMode::Fail;
  // Closed before the reward.
  if (answer == TideRVResult::Fail) config.ads.rewardedOutcome = sdk::RewardedOutcome::Skip;
}

// Applied to the running services once the result screen has been reached, so the boot and the
// level itself still have a network. The other answers change nothing here.
void ConfigureLive(TideRVResult answer, sdk::ServicesConfig& config) {
  if (answer == TideRVResult::NoInternet)
    config.device.network = sdk::NetworkReachability::NotReachable;
}

// Finds a screen's controller by its type, or gives null when the main loop has none.
template <class T>
T* Controller() {
  for (auto& ref : game::MainGameLoop::Instance()->stateControllers) {
    if (auto* c = dynamic_cast<T*>(ref.get())) return c;
    // The complete screen's controller is not in the list itself but held by the handler, so the
    // search looks one step inside.
    if (auto* ab = dynamic_cast<game::LevelCompleteABHandler*>(ref.get()))
      if (auto* c = dynamic_cast<T*>(ab->levelCompleteController.get())) return c;
  }
  return nullptr;
}

class ResultScreenAdAnswers : public ::testing::TestWithParam<AnswerCase> {};

// Reaches the result screen by real play, taps the video button once and checks the coins, the
// state and whether the screen can still be used.
TEST_P(ResultScreenAdAnswers, OnlyASuccessPaysAndEveryOtherAnswerLetsThePlayerChooseAgain) {
  const AnswerCase& c = GetParam();
  const bool complete = c.screen == Screen::Complete;
  HarnessOptions options;
  if (complete) {
    // A second, differently named level shows that claiming the reward moves the player on.
    options.levels = std::vector{H::MakeLevel("Level_A", {H::StraightWorm({0, 0, 0}, {0, 1, 0})}),
                                 H::MakeLevel("Level_B", {H::StraightWorm({0, 0, 0}, {0, 1, 0})})};
  } else {
    options.levels = {H::MakeLevel("Level_Moves", levels::StayingPair())};
    options.prefs = {{"level_", 6}};
  }
  // Has to come before the game is built, as the options are read for its boot.
  ConfigureBoot(c.answer, options.services);
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  if (complete) {
    ASSERT_TRUE(game.RunUntilPlaying());
    ASSERT_TRUE(game.PlayCurrentLevel());
  } else {
    ASSERT_TRUE(LoseTheLevel(game));
  }
  // Kept for the fail screen's checks: the extra moves must be added to this same level. The
  // complete screen's branch does not use it, since a new level is loaded there.
  game::Level* level = game.CurrentLevel();
  ConfigureLive(c.answer, sdk::Services::Get().config());
  const std::string button = complete ? "LevelCompleteDoubleButton" : "ExtraMoveButton";
  ASSERT_TRUE(TapButton(game, button));
  // Long enough for a video to play to its end.
  game.RunSeconds(2.5);

  const bool success = c.answer == TideRVResult::Success;
  // A video closed early was still shown, so Fail expects one call just as Success does; the other
  // two answers expect none.
  const bool shown = success || c.answer == TideRVResult::Fail;
  EXPECT_EQ(game.Calls().Count("ads", "showRewardedAd"), shown ? 1u : 0u);
  EXPECT_EQ(game::NoInternetUI::Instance()->IsShown(), c.answer == TideRVResult::NoInternet);
  // Read right after the answer, before any further tap, so it shows what the video alone has
  // changed.
  const int64_t coins = game::CoinManager::Instance()->CoinCount();
  if (complete) {
    auto* screen = Controller<game::LevelCompleteController>();
    if (success) {
      ASSERT_TRUE(game.RunUntilPlaying(120));
      // The level is worth 1 coin: doubled, 200 becomes 202, while the plain claim below makes it
      // 201.
      EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 202);
      EXPECT_EQ(game.CurrentLevel()->Name(), "Level_B");
    } else {
      EXPECT_EQ(game.State(), GameState::LevelCompleted);
      EXPECT_EQ(coins, 200);
      EXPECT_TRUE(screen->IsInteractable());
      // And the plain claim still works.
      if (c.answer == TideRVResult::NoInternet) game::NoInternetUI::Instance()->ClosePanel();
      ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
      ASSERT_TRUE(game.RunUntilPlaying(240));
      EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 201);
    }
  } else {
    auto* screen = Controller<game::LevelFailController>();
    if (success) {
      // Play begins again at level 6, with the moves pop-up again.
      EXPECT_TRUE(game.RunUntil([&] { return game.OpenInfoPopUp() != nullptr; }, 10));
      ASSERT_TRUE(game.RunUntilPlaying(240));
      EXPECT_EQ(game.State(), GameState::Playing);
      // The level had run out at 0, so all 10 moves come from the video.
      EXPECT_EQ(level->MovesLeft(), 10);
    } else {
      EXPECT_EQ(game.State(), GameState::LevelFailed);
      EXPECT_EQ(level->MovesLeft(), 0);
      // All three matter for a second choice: the state is kept, the buttons respond and the
      // out-of-moves panel is still up.
      EXPECT_TRUE(screen->IsInteractable());
      EXPECT_TRUE(screen->outOfMovesAnimation->IsShown());
    }
    // On the fail screen a video pays in moves, so the coins stay the same with every answer.
    EXPECT_EQ(coins, 200);
  }
}

// Each of the two screens is paired with each of the four answers.
INSTANTIATE_TEST_SUITE_P(
    Table, ResultScreenAdAnswers,
    ::testing::Values(
        AnswerCase{"DoubleSuccess", Screen::Complete, TideRVResult::Success},
        AnswerCase{"DoubleFail", Screen::Complete, TideRVResult::Fail},
        AnswerCase{"DoubleNoInternet", Screen::Complete, TideRVResult::NoInternet},
        AnswerCase{"DoubleNotAvailable", Screen::Complete, TideRVResult::NotAvailable},
        AnswerCase{"ExtraMovesSuccess", Screen::Fail, TideRVResult::Success},
        AnswerCase{"ExtraMovesFail", Screen::Fail, TideRVResult::Fail},
        AnswerCase{"ExtraMovesNoInternet", Screen::Fail, TideRVResult::NoInternet},
        AnswerCase{"ExtraMovesNotAvailable", Screen::Fail, TideRVResult::NotAvailable}),
    [](const ::testing::TestParamInfo<AnswerCase>& p) { return p.param.name; });

}  // namespace
}  // namespace gametest
