// The play screen's skip: offered from level 11 once at most 30 % of the
// worms are left and a video is ready; a watched video reports the skip and
// completes the level once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/screens/SkipButton.h"
#include "sdk/CallLog.h"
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
