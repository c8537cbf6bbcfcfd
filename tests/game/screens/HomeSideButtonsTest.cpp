// The home screen's daily-reward and win-streak buttons: their texts and
// their once-a-second countdowns, which end when the screen is left and when
// a scene switch destroys the buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/IHomeFeatures.h"
#include "game/economy/DailyReward.h"
#include "game/economy/WinStreakTracker.h"
#include "game/screens/HomeSideButtons.h"
#include "game/screens/MainGameLoop.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using namespace std::chrono_literals;
using game::DailyRewardSideButton;
using game::GameState;
using game::WinStreakSideButton;

// The fields are public so that a test can change them while the button's countdown runs and see
// what the next tick shows.
class FixtureDaily : public engine::Component, public game::IDailyReward {
 public:
  bool available = false;
  // The extra second makes up for the one that the countdown takes off, so the text reads 5H 7M
  // and not 5H 6M.
  std::chrono::seconds left = 5h + 7min + 1s;
  engine::Event<> claimed;
  bool IsRewardAvailable() const override { return available; }
  std::chrono::seconds TimeLeft() const override { return left; }
  void Open() override {}
  engine::Event<>& OnRewardClaimed() override { return claimed; }
};

// Its values are fixed, as the tests need the streak to be shown but not to change.
class FixtureStreak : public engine::Component, public game::IWinStreak {
 public:
  int CurrentStreak() const override { return 4; }
  bool HasShield() const override { return true; }
  std::chrono::seconds TimeLeft() const override { return 2 * 24h + 5h + 30min; }
};

TEST(HomeCountdowns, ReadAsHoursAndMinutesOrDaysAndHours) {
  EXPECT_EQ(DailyRewardSideButton::CountdownText(60s), "0H 0M") << "one second is taken off";
  // 61 s less one is 60 s, a full minute. With 60 s only 59 are left, which rounds down to none.
  EXPECT_EQ(DailyRewardSideButton::CountdownText(61s), "0H 1M");
  EXPECT_EQ(DailyRewardSideButton::CountdownText(5h + 7min + 1s), "5H 7M");
  EXPECT_EQ(WinStreakSideButton::CountdownText(2 * 24h + 5h + 30min), "2D 5H");
}

class HomeSideButtonsTest : public ::testing::Test {
 protected:
  // The order matters. The scene's own components go first, then the fixtures are made, and the
  // home screen is entered last, so that the buttons find the fixtures when they start.
  void SetUp() override {
    HarnessOptions options;
    options.levels = {GameHarness::MakeLevel("Level_Moves", levels::StayingPair())};
    options.prefs = {{"level_", 12}, {"RANK_LEVEL_", 12}};
    game_.emplace(options);
    ASSERT_TRUE(game_->ok()) << game_->BootError();
    ASSERT_TRUE(game_->RunUntilPlaying());
    // The scene's own calendar and streak give way to the fixture's.
    if (game::DailyReward* real = game::DailyReward::Instance())
      engine::Destroy(&real->gameObject());
    if (game::WinStreakTracker* real = game::WinStreakTracker::Instance())
      engine::Destroy(&real->gameObject());
    // Lets the destruction take effect before the replacements are created.
    game_->RunFrames(1);
    daily_ = engine::GameObject::Create("Daily")->AddComponent<FixtureDaily>();
    engine::GameObject::Create("Streak")->AddComponent<FixtureStreak>();
    game::MainGameLoop::Instance()->ChangeState(GameState::HomeScreen);
    game_->RunFrames(2);
    dailyButton_ = engine::FindObjectOfType<DailyRewardSideButton>();
    streakButton_ = engine::FindObjectOfType<WinStreakSideButton>();
    ASSERT_NE(dailyButton_, nullptr);
    ASSERT_NE(streakButton_, nullptr);
  }
  std::string DailyText() { return dailyButton_->timerText->text(); }

  std::optional<GameHarness> game_;
  FixtureDaily* daily_ = nullptr;
  DailyRewardSideButton* dailyButton_ = nullptr;
  WinStreakSideButton* streakButton_ = nullptr;
};

TEST_F(HomeSideButtonsTest, TheButtonsShowTheirFeaturesAndTickOnceASecond) {
  EXPECT_EQ(DailyText(), "5H 7M");
  EXPECT_EQ(streakButton_->timerText->text(), "2D 5H");
  EXPECT_EQ(streakButton_->streakCountText->text(), "4");
  EXPECT_TRUE(streakButton_->shieldIcon->activeSelf());
  daily_->left = 61s;
  // Slightly more than a second, so that one tick has surely passed since the value changed.
  game_->RunSeconds(1.05);
  EXPECT_EQ(DailyText(), "0H 1M");
  daily_->available = true;
  game_->RunSeconds(1.0);
  // An available reward takes precedence over the time left, which is still 61 s here.
  EXPECT_EQ(DailyText(), "Free");
  daily_->available = false;
  daily_->left = 60s;
  // No time runs between the claim and the check, so the text cannot come from a tick.
  daily_->claimed.Raise();
  EXPECT_EQ(DailyText(), "0H 0M") << "a claim updates the text at once";
}

// The countdowns run on the game manager and not on the buttons, so hiding a button would not by
// itself show that they ended. The test asks the manager by id.
TEST_F(HomeSideButtonsTest, NoCountdownRunsOnceTheScreenIsLeft) {
  game::GameManager* gm = game::GameManager::Instance();
  const engine::RoutineId daily = dailyButton_->TimerRoutineId();
  const engine::RoutineId streak = streakButton_->TimerRoutineId();
  ASSERT_TRUE(gm->IsRoutineRunning(daily));
  ASSERT_TRUE(gm->IsRoutineRunning(streak));
  game::MainGameLoop::Instance()->ChangeState(GameState::LevelLoading);
  // Checked with no frame in between: leaving the screen has to stop the routines within the call.
  EXPECT_FALSE(gm->IsRoutineRunning(daily));
  EXPECT_FALSE(gm->IsRoutineRunning(streak));
}

TEST_F(HomeSideButtonsTest, NoCountdownOutlivesItsButtonAfterASceneSwitch) {
  game::GameManager* gm = game::GameManager::Instance();
  // The ids are copied while the buttons exist. After the switch the fixture's button pointers
  // must not be followed, but the manager can still be asked about an id.
  const engine::RoutineId daily = dailyButton_->TimerRoutineId();
  const engine::RoutineId streak = streakButton_->TimerRoutineId();
  // Unlike the plain pointer, the reference can tell that its object has been destroyed.
  engine::Ref<DailyRewardSideButton> button(dailyButton_);
  // The island scene replaces "Main" without leaving the home screen's state.
  gm->LoadMetaScene();
  ASSERT_TRUE(game_->RunUntil([&] { return !button; }, 300)) << "the button is destroyed";
  // Room for about two ticks, so a countdown that had survived would have run against the
  // destroyed button.
  game_->RunSeconds(2.0);
  EXPECT_FALSE(gm->IsRoutineRunning(daily));
  EXPECT_FALSE(gm->IsRoutineRunning(streak));
}

}  // namespace
}  // namespace gametest
