// The double release in a booted game: its budget over free and blocked taps,
// the worm it chooses, and what ending it leaves subscribed.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/powerups/DoubleReleaseController.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/screens/DoubleReleaseCountText.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using H = GameHarness;

// Free worms along x pointing up, and at the end a pair: the lower one
// blocked by the upper.
HarnessOptions Level(int free, bool pair) {
  HarnessOptions o;
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < free; ++i)
    worms.push_back(H::StraightWorm({-6.0f + 3.0f * static_cast<float>(i), 0, 0}, {0, 1, 0}));
  if (pair) {
    worms.push_back(H::StraightWorm({8, -4, 0}, {0, 1, 0}));
    worms.push_back(H::StraightWorm({8, 2, 0}, {0, 1, 0}));
  }
  o.levels = std::vector{H::MakeLevel("Level_Double", worms)};
  o.prefs = {{"level_", 15}};
  return o;
}

class DoubleRelease : public ::testing::Test {
 protected:
  void Boot(int free, bool pair = true) {
    game = std::make_unique<GameHarness>(Level(free, pair));
    ASSERT_TRUE(game->ok()) << game->BootError();
    ASSERT_TRUE(game->RunUntilPlaying());
    c = engine::FindObjectOfType<game::DoubleReleaseController>();
    ASSERT_NE(c, nullptr);
    c->hideWorm = [this](int n) { hidden += n; };
    sub = c->OnReleaseCountChanged.Subscribe([this](int n) { shown.push_back(n); });
  }
  game::PowerUp& Asset() { return *game::PowerUpCollection::Shared().Find("DoubleRelease"); }
  int Released() const {
    int n = 0;
    for (const auto& w : game->CurrentLevel()->Worms()) n += w->IsUnblocked() ? 1 : 0;
    return n;
  }
  void Tap(int index) {
    ASSERT_TRUE(game->TapWorm(*game->CurrentLevel()->GetWormAt(index)));
    game->RunSeconds(0.4);
  }
  std::unique_ptr<GameHarness> game;
  game::DoubleReleaseController* c = nullptr;
  engine::Subscription sub;
  std::vector<int> shown;
  int hidden = 0;
};

TEST_F(DoubleRelease, TheBudgetShows5Then3Then1OverFreeTapsAndBlockedTapsSpendNothing) {
  Boot(6);
  Asset().Activate();
  EXPECT_TRUE(Asset().IsBeingUsed);
  Tap(6);  // blocked
  EXPECT_EQ(c->ReleasesLeft(), 5);
  Tap(0);
  EXPECT_EQ(Released(), 2);
  EXPECT_EQ(c->AnotherWorm(), game->CurrentLevel()->GetWormAt(1)) << "the nearest";
  // Its floating text rose, faded and went back to the pool.
  ASSERT_NE(c->releasedText.get(), nullptr);
  game->RunSeconds(1.0);
  EXPECT_EQ(c->PooledTextCount(), 1u);
  Tap(3);
  EXPECT_EQ(Released(), 4);
  Tap(5);
  EXPECT_EQ(Released(), 5) << "the third tap frees no extra worm";
  EXPECT_EQ(shown, (std::vector<int>{5, 3, 1}));
  EXPECT_FALSE(c->IsActive());
  EXPECT_FALSE(Asset().IsBeingUsed);
  EXPECT_EQ(hidden, 1);
  EXPECT_FLOAT_EQ(c->NormalizedTime(), 0.0f);
}

TEST_F(DoubleRelease, TheCountOnThePlayScreenShowsWhileInUse) {
  Boot(6);
  auto* count = engine::FindObjectOfType<game::DoubleReleaseCountText>();
  ASSERT_NE(count, nullptr);
  EXPECT_FALSE(count->content->activeSelf());
  Asset().Activate();
  game->RunFrames(2);
  EXPECT_TRUE(count->content->activeSelf());
  EXPECT_EQ(count->textComp->text(), "5");
  Tap(0);
  EXPECT_EQ(count->textComp->text(), "3");
  c->ResetPowerUp();
  // It shrinks away first.
  game->RunFrames(2);
  EXPECT_TRUE(count->content->activeSelf());
  game->RunSeconds(0.5);
  EXPECT_FALSE(count->content->activeSelf());
}

TEST_F(DoubleRelease, TheNearestWormWinsAndATieGoesToTheFirstInTheList) {
  Boot(3);
  game::Level* level = game->CurrentLevel();
  c->SetWorm(level);
  // Worms 0 and 2 are both 3 from worm 1.
  EXPECT_EQ(c->ChooseAnotherWorm(*level->GetWormAt(1)), level->GetWormAt(0));
  EXPECT_EQ(c->ChooseAnotherWorm(*level->GetWormAt(2)), level->GetWormAt(1));
}

TEST_F(DoubleRelease, WithNoOtherWormLeftItLogsAndStillSpendsTheBudget) {
  Boot(1, false);
  Asset().Activate();
  Tap(0);
  EXPECT_TRUE(game->Logs().Contains(game::DoubleReleaseController::NO_WORM_LOG));
  EXPECT_EQ(c->ReleasesLeft(), 3);
}

TEST_F(DoubleRelease, AfterAnEndALaterActivationHandlesEachTapOnce) {
  Boot(6);
  // Two activations subscribe twice; the end takes both away.
  Asset().Activate();
  Asset().Activate();
  c->ResetPowerUp();
  Asset().Activate();
  Tap(0);
  EXPECT_EQ(c->ReleasesLeft(), 3) << "one handling: one release spent by the tap, one by the extra";
  EXPECT_EQ(Released(), 2);
}

TEST_F(DoubleRelease, ASecondActivationWhileActiveHandlesEachTapTwice) {
  Boot(6);
  Asset().Activate();
  Asset().Activate();
  EXPECT_EQ(c->UsedCounts().size(), 2u);
  Tap(0);
  // Two handlings, each freeing one extra worm per running activation.
  EXPECT_GE(Released(), 3);
}

}  // namespace
}  // namespace gametest
