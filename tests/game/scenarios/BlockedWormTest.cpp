// A tapped worm that is blocked crawls up to the worm in its way; it stays
// there when the level can still be cleared with it there, and crawls back
// when it would leave the level stuck.
#include <gtest/gtest.h>

#include "game/core/EventHub.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "tests/game/scenarios/ScenarioLevels.h"

namespace gametest {
namespace {

class BlockedWormScenario : public ::testing::Test {
 protected:
  BlockedWormScenario() : game(Options()) {}
  static HarnessOptions Options() {
    HarnessOptions options;
    options.levels = {levels::StayAndCrawlBack()};
    return options;
  }
  void SetUp() override {
    ASSERT_TRUE(game.ok()) << game.BootError();
    ASSERT_TRUE(game.RunUntilPlaying());
    level = game.CurrentLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->Worms().size(), 4u);
    bumps = game::EventHub::Instance()->OnWormBumped.AddListener(
        [this](game::Worm* w) { bumped.push_back(w); });
  }
  // Taps the worm and waits until it has bumped and come to rest.
  void TapAndSettle(game::Worm& worm) {
    ASSERT_TRUE(game.TapWorm(worm));
    ASSERT_TRUE(game.RunUntil(
        [&] {
          return !bumped.empty() && bumped.back() == &worm && !worm.IsMoving() &&
                 level->currentUpdatingWormCount == 0;
        },
        600));
  }

  GameHarness game;
  game::Level* level = nullptr;
  engine::Subscription bumps;
  std::vector<game::Worm*> bumped;
};

TEST_F(BlockedWormScenario, AWormThatCanStayStaysAtTheObstacle) {
  game::Worm& worm = *level->GetWormAt(1);
  engine::RaycastHit hit;
  ASSERT_FALSE(worm.CanReleased(hit));
  const float start = worm.HeadDistance();
  TapAndSettle(worm);
  // Up to worm 0, whose body lies 4 units further on.
  EXPECT_NEAR(worm.HeadDistance() - start, 4.0f, 0.6f);
  EXPECT_FALSE(worm.IsMovingBack());
  game.RunFrames(2);
  nlohmann::json saved = game.ReadLevelState("Level_Blocked");
  ASSERT_TRUE(saved.is_object());
  EXPECT_NEAR(saved["wormDistances"][1].get<float>(), worm.HeadDistance(), 1e-4);
  EXPECT_EQ(level->MovedCount(), 1);
}

TEST_F(BlockedWormScenario, AWormThatWouldLockTheLevelCrawlsBack) {
  game::Worm& worm = *level->GetWormAt(3);
  const float start = worm.HeadDistance();
  TapAndSettle(worm);
  EXPECT_TRUE(worm.IsMovingBack());
  ASSERT_TRUE(game.RunUntil([&] { return !worm.IsMoving(); }, 600));
  EXPECT_NEAR(worm.HeadDistance(), start, 0.05f);
  game.RunFrames(2);
  nlohmann::json saved = game.ReadLevelState("Level_Blocked");
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["wormDistances"][3], 0.0);
  // Its way out is still blocked and the level still plays to its end.
  engine::RaycastHit hit;
  EXPECT_FALSE(worm.CanReleased(hit));
  ASSERT_TRUE(game.PlayCurrentLevel());
}

}  // namespace
}  // namespace gametest
