// The play screen's skip: offered from level 11 once at most 30 % of the
// worms are left and a video is ready; a watched video reports the skip and
// completes the level once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/screens/SkipButton.h"
#include "game/services/Tidewell.h"
#include "sdk/CallLog.h"
#include "sdk/Services.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using game::GameState;
using game::SkipButton;
using H = GameHarness;

TEST(SkipOffer, FollowsTheWormsLeftThePlayerLevelAndTheChallenge) {
  struct Case {
    int left, total, level;
    bool challenge, offered;
  };
  const Case cases[] = {
      {3, 10, 11, false, true}, {4, 10, 11, false, false}, {3, 10, 10, false, false},
      {3, 10, 11, true, false}, {0, 10, 40, false, true},  {0, 0, 40, false, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SkipButton::Qualifies(c.left, c.total, c.level, c.challenge), c.offered)
        << c.left << "/" << c.total << " at " << c.level << (c.challenge ? " challenge" : "");
}

// Ten free worms, one to a row.
game::LevelFile TenWorms(const std::string& name) {
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 10; ++i) {
    const float y = -13.5f + 3.0f * static_cast<float>(i);
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    worms.push_back(H::StraightWorm({2.0f * dir, y, 0}, {dir, 0, 0}));
  }
  return H::MakeLevel(name, std::move(worms));
}

size_t SkipEvents(GameHarness& game) {
  size_t n = 0;
  for (const auto& r : game.Calls().Records())
    if (r.service == "analytics" && r.name == "design" &&
        std::string(r.args["id"]).starts_with("skip:"))
      ++n;
  return n;
}

TEST(SkipButtonScenario, OfferedAtThirtyPercentLeftAndAVideoCompletesTheLevelOnce) {
  HarnessOptions options;
  options.levels = std::vector{TenWorms("Level_Ten"), TenWorms("Level_After")};
  // Level 11's special worm was released before: no painting comes between the video and the
  // complete screen.
  options.prefs = {{"level_", 11}, {"11_sp_worm", 1}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* skip = engine::FindObjectOfType<SkipButton>(true);
  ASSERT_NE(skip, nullptr);
  EXPECT_FALSE(skip->button->gameObject().activeSelf());

  game::Level* level = game.CurrentLevel();
  while (level->CurrentWormCount() > 4) {
    ASSERT_TRUE(game.TapAFreeWorm());
    game.RunSeconds(0.6);
  }
  game.RunSeconds(1.0);
  EXPECT_FALSE(skip->isShown) << "4 of 10 left";
  ASSERT_TRUE(game.TapAFreeWorm());
  ASSERT_TRUE(game.RunUntil([&] { return level->CurrentWormCount() == 3; }, 600));
  game.RunSeconds(1.0);
  ASSERT_TRUE(skip->isShown) << "3 of 10 left";
  EXPECT_TRUE(skip->button->gameObject().activeSelf());

  // The video's success reports the skip, then completes; a second answer does nothing.
  skip->OnRewardedAd(game::TideRVResult::Success);
  skip->OnRewardedAd(game::TideRVResult::Success);
  EXPECT_EQ(SkipEvents(game), 1u);
  EXPECT_EQ(game.Calls().Last("analytics", "design")->args["id"],
            "skip:level_011:null:play_Level_Ten");
  ASSERT_TRUE(game.RunUntilState(GameState::LevelCompleted, 300));
  EXPECT_EQ(game::GameManager::PlayerLevel(), 12);
  EXPECT_FALSE(skip->isShown) << "gone with the gameplay state";
}

// Level 11 of ten worms, played down to `left` worms.
struct SkipRun {
  explicit SkipRun(sdk::ServiceMode ads = sdk::ServiceMode::Fill) {
    HarnessOptions options;
    options.levels = std::vector{TenWorms("Level_Ten"), TenWorms("Level_After")};
    options.prefs = {{"level_", 11}};
    options.services.ads.mode = ads;
    game = std::make_unique<GameHarness>(options);
  }
  bool Start() {
    if (!game->ok() || !game->RunUntilPlaying()) return false;
    skip = engine::FindObjectOfType<SkipButton>(true);
    return skip != nullptr;
  }
  bool PlayDownTo(int left) {
    game::Level* level = game->CurrentLevel();
    while (level->CurrentWormCount() > left) {
      const int before = level->CurrentWormCount();
      if (!game->TapAFreeWorm()) return false;
      if (!game->RunUntil([&] { return level->CurrentWormCount() < before; }, 600)) return false;
    }
    game->RunSeconds(0.5);
    return true;
  }
  std::unique_ptr<GameHarness> game;
  SkipButton* skip = nullptr;
};

TEST(SkipButtonScenario, NoVideoAtTheQualifyingReleaseThenOfferedAtALaterOneOnceAVideoIsReady) {
  SkipRun run(sdk::ServiceMode::Fail);
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PlayDownTo(3));
  EXPECT_FALSE(run.skip->isShown) << "no video ready";

  // A video becomes ready while play goes on; nothing shows until the next release.
  sdk::Services::Get().config().ads.mode = sdk::ServiceMode::Fill;
  ASSERT_TRUE(run.game->RunUntil([] { return game::Tidewell::IsRewardedAdReady(); }, 90 * 60));
  run.game->RunSeconds(0.5);
  EXPECT_FALSE(run.skip->isShown);
  ASSERT_TRUE(run.PlayDownTo(2));
  EXPECT_TRUE(run.skip->isShown);
  EXPECT_TRUE(run.skip->button->gameObject().activeSelf());
}

// The attention trigger every 15 s of the offer, and none once the gameplay state is left.
TEST(SkipButtonScenario, ActivateComesAtFifteenAndThirtySecondsAndStopsWhenPlayEnds) {
  SkipRun run;
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PlayDownTo(4));
  ASSERT_FALSE(run.skip->isShown);
  ASSERT_TRUE(run.game->TapAFreeWorm());
  int frame = 0;
  ASSERT_TRUE(run.game->RunUntil([&] { return run.skip->isShown; }, 600));
  engine::Animator* animator = run.skip->skipButtonAnimator.get();
  ASSERT_NE(animator, nullptr);

  // Routines run after the frame's updates, so a trigger set in one frame is
  // still unused when the frame ends.
  std::vector<double> at;
  auto watch = [&](double untilSeconds) {
    while (frame < static_cast<int>(untilSeconds * 60.0)) {
      run.game->RunFrames(1);
      ++frame;
      if (animator->IsTriggerSet("Activate")) at.push_back(frame / 60.0);
    }
  };
  watch(31.0);
  ASSERT_EQ(at.size(), 2u);
  EXPECT_NEAR(at[0], 15.0, 0.05);
  EXPECT_NEAR(at[1], 30.0, 0.05);

  // The video's success completes the level and leaves play.
  run.skip->button->Press();
  ASSERT_TRUE(run.game->RunUntilState(GameState::LevelCompleted, 600));
  EXPECT_FALSE(run.skip->isShown);
  watch(50.0);
  EXPECT_EQ(at.size(), 2u) << "a trigger after play ended, at " << at.back() << " s";
}

// The first press turns the button off until the video answers; a failed
// video turns it back on and the level goes on, a watched one skips it.
TEST(SkipButtonScenario, APressWaitsForTheVideoAndOnlyASuccessSkips) {
  SkipRun run;
  ASSERT_TRUE(run.Start());
  ASSERT_TRUE(run.PlayDownTo(3));
  ASSERT_TRUE(run.skip->isShown);
  engine::ui::Button* button = run.skip->button.get();

  sdk::Services::Get().config().ads.mode = sdk::ServiceMode::Fail;
  button->Press();
  EXPECT_FALSE(button->interactable());
  button->Press();  // ignored while waiting
  ASSERT_TRUE(run.game->RunUntil([&] { return button->interactable(); }, 600));
  EXPECT_EQ(SkipEvents(*run.game), 0u);
  EXPECT_EQ(run.game->State(), GameState::Playing);
  EXPECT_TRUE(run.skip->isShown) << "a failed video leaves the offer";

  sdk::Services::Get().config().ads.mode = sdk::ServiceMode::Fill;
  ASSERT_TRUE(run.game->RunUntil([] { return game::Tidewell::IsRewardedAdReady(); }, 90 * 60));
  button->Press();
  EXPECT_FALSE(button->interactable());
  ASSERT_TRUE(run.game->RunUntilState(GameState::LevelCompleted, 600));
  EXPECT_EQ(SkipEvents(*run.game), 1u);
  EXPECT_EQ(game::GameManager::PlayerLevel(), 12);
}

TEST(SkipButtonScenario, NotOfferedBeforeLevelEleven) {
  HarnessOptions options;
  options.levels = std::vector{TenWorms("Level_Ten")};
  options.prefs = {{"level_", 10}};
  GameHarness game(options);
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* skip = engine::FindObjectOfType<SkipButton>(true);
  ASSERT_NE(skip, nullptr);
  game::Level* level = game.CurrentLevel();
  while (level->CurrentWormCount() > 1) {
    ASSERT_TRUE(game.TapAFreeWorm());
    game.RunSeconds(0.6);
  }
  EXPECT_FALSE(skip->isShown);
}

}  // namespace
}  // namespace gametest
