/*
 * Plays challenge levels in a fully booted game and checks what their failed and completed screens
 * offer, pay and lead to. The option builders write a stage file and replace the challenge list in
 * the game's settings before boot, so the catalog holds exactly the challenge under test. A run
 * then starts through ChallengeLevel, and its intro has to be closed before the clock or the boxes
 * are put to use. From there a test lets the time run out, plays the level or leaves it, and reads
 * the result from the game's shared instances. Rewards are measured as differences from counts
 * taken beforehand.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeCatalog.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/challenges/ChallengeLevelCompletedStateController.h"
#include "game/challenges/ChallengeLevelFailedStateController.h"
#include "game/challenges/ChallengeLevelTimer.h"
#include "game/challenges/ContainerManager.h"
#include "game/challenges/LuckyWheel.h"
#include "game/challenges/UIChallengeLevel.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/GemManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/screens/MainGameLoop.h"
#include "game/screens/SettingsUI.h"
#include "game/services/TideRVResult.h"
#include "sdk/CallLog.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using game::GameState;
using game::TideRVResult;
using H = GameHarness;

// A Time Rush of 45 s on a stage of three free worms, and a Treasure Hunt
// entry so that card numbers are per kind.
HarnessOptions TimeRushOptions(const std::string& reward = "Coins100") {
  HarnessOptions o;
  o.levels = std::vector{H::SixFreeWorms("Level_A")};
  // Level 12 lies above the challenge's unlockLevel of 11, so it is open from the start.
  o.prefs = {{"level_", 12}};
  // The lambda is stored in the options and runs after this function has returned, so it must hold
  // its own copy of the reward. An ASSERT that fails inside leaves only the lambda, not the test
  // that uses the options.
  o.editAssets = [reward](const std::filesystem::path& assets) {
    std::string error;
    const auto dir = assets / "levels" / "challenges";
    std::filesystem::create_directories(dir);
    game::LevelFile stage = H::SixFreeWorms("time_test");
    stage.isChallengeLevel = true;
    ASSERT_TRUE(game::WriteLevelFile(dir / "time_test.json", stage, &error)) << error;
    const auto file = assets / "settings" / "GameSettings.json";
    nlohmann::json settings = nlohmann::json::parse(testsupport::ReadFile(file));
    // Replaces the whole list instead of adding to it. That is why the tests can take front() of
    // the catalog as their challenge.
    settings["challengeLevelDatas"] = nlohmann::json::parse(R"([
      {"kind": "time", "number": 7, "unlockLevel": 11, "reward": ")" +
                                                            reward + R"(",
       "stages": ["time_test.json"], "time": 45, "coinReward": "Coins100"}])");
    testsupport::WriteFile(file, settings.dump(2));
  };
  return o;
}

game::ChallengeAsset& TheChallenge() {
  return *game::ChallengeCatalog::Shared().Challenges().front();
}

// Finds the first state controller of the wanted type, or gives nullptr when the loop holds none.
template <class T>
T* Screen() {
  for (const auto& c : game::MainGameLoop::Instance()->stateControllers)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

std::string TextOf(const engine::Ref<engine::ui::Text>& t) {
  return t ? t->text() : std::string("<none>");
}

class TimeRushRun : public ::testing::Test {
 protected:
  // The game is built in the constructor but checked in SetUp, since gtest's ASSERT macros cannot
  // be used in a constructor.
  explicit TimeRushRun(const std::string& reward = "Coins100") : game(TimeRushOptions(reward)) {}
  void SetUp() override {
    ASSERT_TRUE(game.ok()) << game.BootError();
    ASSERT_TRUE(game.RunUntilPlaying());
  }
  // The card's play, then the intro closed once it takes taps.
  void StartChallenge() {
    game::ChallengeLevel::Instance()->PlayChallenge(
        game::ChallengeCatalog::Shared().Challenges().front());
    ASSERT_TRUE(game.RunUntilPlaying());
    // The ordinary level was in play just before, so reaching the playing state proves little by
    // itself. This check makes sure that the challenge stage has replaced it.
    ASSERT_TRUE(game.CurrentLevel()->IsChallengeLevel());
    CloseIntro();
  }
  // The intro is closed only once it takes touches, and the helper then waits until it has gone.
  // The challenge clock stands still while the intro is up, so on return the clock is free to run.
  void CloseIntro() {
    game::UIChallengeLevel* intro = game::UIChallengeLevel::Instance();
    ASSERT_TRUE(game.RunUntil([&] { return intro->IsTouchable(); }, 120));
    intro->Close();
    ASSERT_TRUE(game.RunUntil([&] { return !intro->IsShown(); }, 120));
  }
  GameHarness game;
};

// Follows one run through both offers of the failed screen. The first time-up offers 9 more
// seconds for an ad, the second only a retry, and the retry resets stage, clock and offer without
// counting another play.
TEST_F(TimeRushRun, TimeUpOffersTheContinueThenOnlyTheRetryWhichStartsAgainWithoutAPlay) {
  StartChallenge();
  // The play is counted at the start of the run, before it is won or lost, which gives the later
  // check after the retry its base of 1.
  EXPECT_EQ(TheChallenge().PlayedCount(), 1);
  auto* timer = game::ChallengeLevelTimer::Instance();
  EXPECT_EQ(TextOf(timer->timer_text), "0:45");
  // The limit of 50 * 60 frames is 50 seconds at 60 frames a second, 5 more than the 45 second
  // clock needs.
  ASSERT_TRUE(game.RunUntilState(GameState::ChallengeLevelFailed, 50 * 60));
  EXPECT_TRUE(TheChallenge().IsFailed());

  auto* failed = Screen<game::ChallengeLevelFailedStateController>();
  ASSERT_NE(failed, nullptr);
  // This screen pads the minutes to two digits, while the running clock shows the same time as
  // 0:45.
  EXPECT_EQ(TextOf(failed->timer_text), "00:45");
  EXPECT_EQ(TextOf(failed->extraTime_text), "+9 sec");
  EXPECT_EQ(failed->Placement(), "CHALLENGE_EXTRE_MOVE_RV");
  // The plain retry stays hidden as long as the continue is on offer.
  EXPECT_FALSE(failed->retryButton->activeSelf());

  // A failed ad leaves the offer usable.
  failed->OnRewardedAd(TideRVResult::Fail);
  EXPECT_TRUE(failed->IsInteractable());
  EXPECT_EQ(game.State(), GameState::ChallengeLevelFailed);

  // The continue through the ad service (its ad plays 1.5 s).
  failed->OnRetryButton();
  ASSERT_TRUE(game.RunUntilState(GameState::Playing, 300));
  game::UIChallengeLevel* intro = game::UIChallengeLevel::Instance();
  EXPECT_TRUE(intro->IsShown());
  EXPECT_EQ(TextOf(intro->challengeLevelTimer_text), "0:09");
  // The clock restarts from the 9 granted seconds alone, since nothing was left of the first 45.
  EXPECT_EQ(TextOf(timer->timer_text), "0:09");
  // The clock waits for the intro.
  game.RunSeconds(2.0);
  EXPECT_EQ(TextOf(timer->timer_text), "0:09");
  CloseIntro();
  ASSERT_TRUE(game.RunUntilState(GameState::ChallengeLevelFailed, 12 * 60));

  EXPECT_EQ(failed->Placement(), "CHALLENGE_LEVEL_RETRY_RV");
  EXPECT_TRUE(failed->retryButton->activeSelf());
  // The retry button is told apart by pointer, and any other button in the list must be off.
  for (const auto& b : failed->buttons) {
    if (b.get() != failed->retryButton.get()) {
      EXPECT_FALSE(b->activeSelf()) << b->name();
    }
  }

  // The stage has no second level, so the count would be 0 anyway. Setting it to 1 by hand makes
  // the later check of StageLevel() prove that the retry puts it back.
  TheChallenge().stageLevelCount = 1;
  failed->OnRewardedAd(TideRVResult::Success);
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game.CurrentLevel()->Name(), "time_test");
  EXPECT_EQ(TheChallenge().StageLevel(), 0);
  EXPECT_EQ(TheChallenge().PlayedCount(), 1) << "a retry counts no play";
  EXPECT_EQ(TextOf(timer->timer_text), "0:45");
  EXPECT_EQ(failed->Placement(), "CHALLENGE_EXTRE_MOVE_RV") << "the new run has its continue";
}

TEST_F(TimeRushRun, AFirstWinDoubledByAdPaysInFullAndOpensTheMenuAtHome) {
  StartChallenge();
  auto* coins = game::CoinManager::Instance();
  ASSERT_NE(coins, nullptr);
  // Taken before the level is played, so coins paid by the win itself would also show up in the
  // final difference.
  const int64_t before = coins->Count();
  ASSERT_TRUE(game.PlayCurrentLevel());
  ASSERT_TRUE(game.RunUntilState(GameState::ChallengeLevelCompleted, 300));
  EXPECT_TRUE(TheChallenge().IsCompleted());
  EXPECT_FALSE(TheChallenge().IsFailed());
  auto* done = Screen<game::ChallengeLevelCompletedStateController>();
  EXPECT_TRUE(done->IsFirstWin());
  // The label already shows the doubled reward, 2 * 100, and the same 200 must arrive in the end.
  EXPECT_EQ(TextOf(done->adButton_reward_text), "200");
  done->OnAdButton();
  ASSERT_TRUE(game.RunUntilState(GameState::HomeScreen, 10 * 60));
  EXPECT_TRUE(game::ChallengeLevel::Instance()->IsOpen());
  // The coins fly on while the screen has gone.
  game.RunSeconds(3.0);
  EXPECT_EQ(coins->Count(), before + 200);
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// One row of the table below: the reward string, whether the challenge was won before, the button
// or ad answer used, and what must come of it.
struct DispatchCase {
  const char* name;
  const char* reward;
  bool repeatWin;
  // Unset: the next button; else the ad's answer.
  std::optional<TideRVResult> ad;
  // Gains expected from the button, not totals. The wheel value is the rise in the wheel's
  // progress.
  int64_t coins, gems;
  int wheel;
  // Where the screen is once paid: home with the menu, still here, or the wheel open.
  enum class After { HomeWithMenu, Stays, Wheel } after;
};

class CompletedDispatch : public ::testing::TestWithParam<DispatchCase> {};

// Each row needs its own reward and stored values, so the game is built in the body instead of in
// the TimeRushRun fixture.
TEST_P(CompletedDispatch, PaysTheRewardOnceOrDoubledAndLeadsHome) {
  const DispatchCase& c = GetParam();
  HarnessOptions options = TimeRushOptions(c.reward);
  // The key is made of the challenge's kind and its number 7 from the settings. Storing 1 under it
  // makes the coming win a repeat.
  if (c.repeatWin) options.prefs["time__7completed_"] = 1;
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::ChallengeLevel::Instance()->PlayChallenge(
      game::ChallengeCatalog::Shared().Challenges().front());
  ASSERT_TRUE(game.RunUntilPlaying());
  game::UIChallengeLevel* intro = game::UIChallengeLevel::Instance();
  ASSERT_TRUE(game.RunUntil([&] { return intro->IsTouchable(); }, 120));
  intro->Close();
  ASSERT_TRUE(game.PlayCurrentLevel());
  ASSERT_TRUE(game.RunUntilState(GameState::ChallengeLevelCompleted, 300));
  auto* done = Screen<game::ChallengeLevelCompletedStateController>();
  EXPECT_EQ(done->IsFirstWin(), !c.repeatWin);
  // The two buttons exclude each other: a repeat win has nothing to double, so it offers the plain
  // button and no ad.
  EXPECT_EQ(done->noRewardButton->activeSelf(), c.repeatWin);
  EXPECT_EQ(done->adButton->activeSelf(), !c.repeatWin);

  // Read after the win and before the button, so the coin and wheel differences show only what the
  // button or the ad pays.
  const int64_t coins = game::CoinManager::Instance()->Count();
  const int64_t gems = game::GemManager::Instance()->Count();
  auto* wheel = game::LuckyWheel::Instance();
  ASSERT_NE(wheel, nullptr);
  const int progress = wheel->CurrentLevelCount();
  if (c.ad)
    done->RewardAd(*c.ad);
  else
    done->OnNextButton();
  // Four seconds leave room for the payout, the flight of the coins and the change of screen
  // before anything is compared.
  game.RunSeconds(4.0);
  EXPECT_EQ(game::CoinManager::Instance()->Count() - coins, c.coins);
  // Other gifts of the home screen pay gems too: count the challenge's own.
  double challengeGems = 0;
  for (const auto& r : game.Calls().Records())
    if (r.service == "analytics" && r.name == "resource" && r.args["itemType"] == "challenge" &&
        r.args["currency"] == "gem")
      challengeGems += r.args["amount"].template get<double>();
  // The analytics records name the source of each gem, so the challenge's share can be checked
  // exactly. The balance itself can only be held to a lower bound, as other gifts may have raised
  // it further.
  EXPECT_EQ(static_cast<int64_t>(challengeGems), c.gems);
  EXPECT_GE(game::GemManager::Instance()->Count() - gems, c.gems);
  EXPECT_EQ(wheel->CurrentLevelCount() - progress, c.wheel);
  switch (c.after) {
    case DispatchCase::After::HomeWithMenu:
      EXPECT_EQ(game.State(), GameState::HomeScreen);
      EXPECT_TRUE(game::ChallengeLevel::Instance()->IsOpen());
      break;
    case DispatchCase::After::Stays:
      EXPECT_EQ(game.State(), GameState::ChallengeLevelCompleted);
      EXPECT_TRUE(done->IsInteractable()) << "a failed ad leaves the screen usable";
      break;
    case DispatchCase::After::Wheel:
      EXPECT_EQ(game.State(), GameState::ChallengeLevelCompleted);
      EXPECT_TRUE(wheel->IsOpen());
      // The wheel takes input again whatever the progress, and its close leads home.
      EXPECT_TRUE(wheel->IsInteractable());
      // The wheel keeps the completed screen waiting, and home comes only after the close. Two
      // frames give the state change and the menu time to follow.
      wheel->CloseWheel();
      game.RunFrames(2);
      EXPECT_EQ(game.State(), GameState::HomeScreen);
      EXPECT_TRUE(game::ChallengeLevel::Instance()->IsOpen());
      break;
  }
}

using After = DispatchCase::After;
// An ad doubles the reward: Coins100 pays 200, Gems10 pays 20 and LuckySpin1 adds 2 to the wheel
// instead of 1. A repeat win pays 0 for any reward and goes straight home, even for a spin. A
// failed ad pays nothing and keeps the screen. The row names become part of the test names, so
// they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Table, CompletedDispatch,
    ::testing::Values(
        DispatchCase{"CoinsNext", "Coins100", false, std::nullopt, 100, 0, 0, After::HomeWithMenu},
        DispatchCase{"CoinsAd", "Coins100", false, TideRVResult::Success, 200, 0, 0,
                     After::HomeWithMenu},
        DispatchCase{"CoinsAdFails", "Coins100", false, TideRVResult::Fail, 0, 0, 0, After::Stays},
        DispatchCase{"CoinsRepeat", "Coins100", true, std::nullopt, 0, 0, 0, After::HomeWithMenu},
        DispatchCase{"GemsAd", "Gems10", false, TideRVResult::Success, 0, 20, 0,
                     After::HomeWithMenu},
        DispatchCase{"SpinNext", "LuckySpin1", false, std::nullopt, 0, 0, 1, After::Wheel},
        DispatchCase{"SpinAd", "LuckySpin1", false, TideRVResult::Success, 0, 0, 2, After::Wheel},
        // Not a spin: it grants itself and adds no wheel progress.
        DispatchCase{"MovesNext", "ExtraMoves5", false, std::nullopt, 0, 0, 0, After::Wheel},
        DispatchCase{"SpinRepeat", "LuckySpin1", true, std::nullopt, 0, 0, 0, After::HomeWithMenu}),
    [](const auto& row) { return std::string(row.param.name); });

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// Leaving in the middle of a run counts as a failure, just like running out of time, but it skips
// the failed screen and lands at home with the challenge menu open.
TEST_F(TimeRushRun, LeavingFromTheSettingsPanelFailsTheChallengeAndOpensTheMenu) {
  StartChallenge();
  auto* settings = engine::FindObjectOfType<game::SettingsUI>(true);
  ASSERT_NE(settings, nullptr);
  settings->OnHomeButton();
  ASSERT_TRUE(game.RunUntilState(GameState::HomeScreen, 120));
  game.RunFrames(2);
  EXPECT_TRUE(TheChallenge().IsFailed());
  EXPECT_TRUE(game::ChallengeLevel::Instance()->IsOpen());
}

}  // namespace
}  // namespace gametest

namespace gametest {
namespace {

// A Color Box of boxes red, blue, green on six free worms: green, yellow,
// red, red, blue, blue.
HarnessOptions ColorBoxOptions() {
  HarnessOptions o;
  o.levels = std::vector{H::SixFreeWorms("Level_A")};
  o.prefs = {{"level_", 12}};
  o.editAssets = [](const std::filesystem::path& assets) {
    std::string error;
    const auto dir = assets / "levels" / "challenges";
    std::filesystem::create_directories(dir);
    game::LevelFile stage = H::SixFreeWorms("color_test");
    stage.isChallengeLevel = true;
    const char* colors[] = {"green", "yellow", "red", "red", "blue", "blue"};
    // Colours are matched to worms by index, so the array must have an entry for every worm of the
    // stage. The test below relies on this order: worm 0 is green, 1 is yellow, 2 and 3 are red.
    for (size_t i = 0; i < stage.worms.size(); ++i) stage.worms[i].forceColor = colors[i];
    ASSERT_TRUE(game::WriteLevelFile(dir / "color_test.json", stage, &error)) << error;
    const auto file = assets / "settings" / "GameSettings.json";
    nlohmann::json settings = nlohmann::json::parse(testsupport::ReadFile(file));
    settings["challengeLevelDatas"] = nlohmann::json::parse(R"([
      {"kind": "colorBox", "number": 9, "unlockLevel": 11, "reward": "Coins100",
       "stages": ["color_test.json"], "boxes": ["red", "blue", "green"]}])");
    testsupport::WriteFile(file, settings.dump(2));
  };
  return o;
}

// Two pictures are under way at once here: green leaves slot 0 for its new box while yellow is
// still flying to slot 1. Ending the first flight must not end or lose the second.
TEST(ColorBoxStock, AHandOffFromOneSlotLeavesTheOtherSlotsPictureToLand) {
  GameHarness game(ColorBoxOptions());
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::ChallengeLevel::Instance()->PlayChallenge(
      game::ChallengeCatalog::Shared().Challenges().front());
  ASSERT_TRUE(game.RunUntilPlaying());
  game::UIChallengeLevel* intro = game::UIChallengeLevel::Instance();
  ASSERT_TRUE(game.RunUntil([&] { return intro->IsTouchable(); }, 120));
  intro->Close();
  game.RunSeconds(0.5);
  auto* boxes = game::ContainerManager::Instance();
  ASSERT_TRUE(boxes->IsActive());
  // Looks the worm up afresh at each use, by its index in the level in play.
  const auto worm = [&](int i) -> game::Worm& { return *game.CurrentLevel()->GetWormAt(i); };

  // Green waits in slot 0; red fills its box, and green's box slides in.
  ASSERT_TRUE(game.TapWorm(worm(0)));
  game.RunSeconds(1.5);
  ASSERT_TRUE(game.TapWorm(worm(2)));
  game.RunFrames(10);
  ASSERT_TRUE(game.TapWorm(worm(3)));
  // Box 2 is the green one, third in the settings' list. Waiting for the moment it is shown sets
  // up the overlap, since yellow has to be tapped while green is only starting to move.
  ASSERT_TRUE(game.RunUntil([&] { return boxes->Model().Boxes()[2].shown; }, 600));
  // Yellow, which has no box, is parked in slot 1 while green's box arrives:
  // the hand-off from slot 0 must leave slot 1's picture flying.
  ASSERT_TRUE(game.TapWorm(worm(1)));
  // Long enough for both flights to end, so the checks below look at a settled state.
  game.RunSeconds(3.0);
  const auto& slots = boxes->Model().Slots();
  EXPECT_FALSE(slots[0].Taken()) << "green moved into its box";
  ASSERT_TRUE(slots[1].Taken());
  EXPECT_TRUE(slots[1].landed) << "yellow's picture landed in its slot";
  // Together with the landed flag this shows that yellow's flight really ended and was not left
  // hanging.
  EXPECT_EQ(boxes->FlyingToSlots(), 0u);
  // The stage has a single green worm, so exactly one picture can have landed in this box.
  EXPECT_EQ(boxes->Model().Boxes()[2].landed, 1);
}

}  // namespace
}  // namespace gametest
