#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeCatalog.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/challenges/ChallengeLevelCompletedStateController.h"
#include "game/challenges/ChallengeLevelFailedStateController.h"
#include "game/challenges/ChallengeLevelTimer.h"
#include "game/challenges/UIChallengeLevel.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/puzzle/Level.h"
#include "game/screens/MainGameLoop.h"
#include "game/services/TideRVResult.h"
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
  o.prefs = {{"level_", 12}};
  o.editAssets = [reward](const std::filesystem::path& assets) {
    std::string error;
    const auto dir = assets / "levels" / "challenges";
    std::filesystem::create_directories(dir);
    game::LevelFile stage = H::SixFreeWorms("time_test");
    stage.isChallengeLevel = true;
    ASSERT_TRUE(game::WriteLevelFile(dir / "time_test.json", stage, &error)) << error;
    const auto file = assets / "settings" / "GameSettings.json";
    nlohmann::json settings = nlohmann::json::parse(testsupport::ReadFile(file));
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
    ASSERT_TRUE(game.CurrentLevel()->IsChallengeLevel());
    CloseIntro();
  }
  void CloseIntro() {
    game::UIChallengeLevel* intro = game::UIChallengeLevel::Instance();
    ASSERT_TRUE(game.RunUntil([&] { return intro->IsTouchable(); }, 120));
    intro->Close();
    ASSERT_TRUE(game.RunUntil([&] { return !intro->IsShown(); }, 120));
  }
  GameHarness game;
};

TEST_F(TimeRushRun, TimeUpOffersTheContinueThenOnlyTheRetryWhichStartsAgainWithoutAPlay) {
  StartChallenge();
  EXPECT_EQ(TheChallenge().PlayedCount(), 1);
  auto* timer = game::ChallengeLevelTimer::Instance();
  EXPECT_EQ(TextOf(timer->timer_text), "0:45");
  ASSERT_TRUE(game.RunUntilState(GameState::ChallengeLevelFailed, 50 * 60));
  EXPECT_TRUE(TheChallenge().IsFailed());

  auto* failed = Screen<game::ChallengeLevelFailedStateController>();
  ASSERT_NE(failed, nullptr);
  EXPECT_EQ(TextOf(failed->timer_text), "00:45");
  EXPECT_EQ(TextOf(failed->extraTime_text), "+9 sec");
  EXPECT_EQ(failed->Placement(), "CHALLENGE_EXTRE_MOVE_RV");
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
  EXPECT_EQ(TextOf(timer->timer_text), "0:09");
  // The clock waits for the intro.
  game.RunSeconds(2.0);
  EXPECT_EQ(TextOf(timer->timer_text), "0:09");
  CloseIntro();
  ASSERT_TRUE(game.RunUntilState(GameState::ChallengeLevelFailed, 12 * 60));

  EXPECT_EQ(failed->Placement(), "CHALLENGE_LEVEL_RETRY_RV");
  EXPECT_TRUE(failed->retryButton->activeSelf());
  for (const auto& b : failed->buttons) {
    if (b.get() != failed->retryButton.get()) {
      EXPECT_FALSE(b->activeSelf()) << b->name();
    }
  }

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
  const int64_t before = coins->Count();
  ASSERT_TRUE(game.PlayCurrentLevel());
  ASSERT_TRUE(game.RunUntilState(GameState::ChallengeLevelCompleted, 300));
  EXPECT_TRUE(TheChallenge().IsCompleted());
  EXPECT_FALSE(TheChallenge().IsFailed());
  auto* done = Screen<game::ChallengeLevelCompletedStateController>();
  EXPECT_TRUE(done->IsFirstWin());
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
