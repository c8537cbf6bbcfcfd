// Small power-up displays in a booted game: the double release's fill ring
// and the chest animation.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/puzzle/powerups/DoubleReleaseController.h"
#include "game/puzzle/powerups/PowerUpCollection.h"
#include "game/screens/DoubleReleaseTimer.h"
#include "game/screens/RandomChestAnimator.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

// Four upright worms stand 3 apart and centred on zero, at x = -4.5, -1.5, 1.5 and 4.5; the
// player's level goes into the store before the boot.
HarnessOptions AtLevel(int level) {
  HarnessOptions o;
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 4; ++i)
    worms.push_back(
        GameHarness::StraightWorm({-4.5f + 3.0f * static_cast<float>(i), 0, 0}, {0, 1, 0}));
  o.levels = std::vector{GameHarness::MakeLevel("Level_Displays", worms)};
  o.prefs = {{"level_", level}};
  return o;
}

// Follows the ring from hidden, through the pop-up and the time in use, to hidden again.
TEST(DoubleReleaseTimer, PopsUpOnAnActivationShowsTheUnstartedLimitAsEmptyAndGoesAfterTheEnd) {
  GameHarness game(AtLevel(15));
  ASSERT_TRUE(game.RunUntilPlaying());
  auto* timer = engine::FindObjectOfType<game::DoubleReleaseTimer>();
  ASSERT_NE(timer, nullptr);
  EXPECT_FALSE(timer->content->activeSelf());
  // Activated on the shared power-up itself, so no button, charge or price takes part.
  game::PowerUpCollection::Shared().Find("DoubleRelease")->Activate();
  EXPECT_TRUE(timer->content->activeSelf());
  EXPECT_FLOAT_EQ(timer->fillImg->fillAmount(), 1.0f) << "full while it pops up";
  game.RunSeconds(0.5);
  EXPECT_NEAR(timer->content->transform().localScale().x, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(timer->fillImg->fillAmount(), 0.0f) << "the timed limit never starts";
  // Ending the power-up is what sends the display away; the time after it lets the display finish
  // going before it is checked.
  engine::FindObjectOfType<game::DoubleReleaseController>()->ResetPowerUp();
  game.RunSeconds(0.5);
  EXPECT_FALSE(timer->content->activeSelf());
}

// On the test's clock, the closed chest shows at the start, the open one is up and enlarged by
// 0.55 seconds, and by 1.1 seconds it is back to normal size and has called back.
TEST(RandomChestAnimator, SwellsOpensSettlesBackAndCallsBackOnce) {
  GameHarness game(AtLevel(1));
  ASSERT_TRUE(game.RunUntilPlaying());
  engine::GameObject* root = engine::GameObject::Create("Chest");
  auto* chest = root->AddComponent<game::RandomChestAnimator>();
  // Plain objects stand for the two pictures, since only their active flags and scales are
  // checked.
  chest->chestClosedImg = engine::GameObject::Create("Closed", &root->transform());
  chest->chestOpenImg = engine::GameObject::Create("Open", &root->transform());
  chest->chestClosedImg->transform().SetLocalScale(glm::vec3(1.0f));
  int called = 0;
  chest->PlayChestAnimation(3, [&] { ++called; });
  EXPECT_TRUE(game.Logs().Contains("Playing chest animation..."));
  EXPECT_TRUE(chest->chestClosedImg->activeSelf());
  EXPECT_FALSE(chest->chestOpenImg->activeSelf());
  game.RunSeconds(0.55);
  EXPECT_FALSE(chest->chestClosedImg->activeSelf());
  EXPECT_TRUE(chest->chestOpenImg->activeSelf());
  EXPECT_TRUE(game.Logs().Contains("Chest animation complete."));
  EXPECT_GT(chest->chestOpenImg->transform().localScale().x, 1.05f) << "opens large";
  // The callback belongs to the end of the settling, not to the moment the chest opens.
  EXPECT_EQ(called, 0);
  game.RunSeconds(0.55);
  EXPECT_NEAR(chest->chestOpenImg->transform().localScale().x, 1.0f, 1e-3f);
  EXPECT_EQ(called, 1);
  // More time after the end shows that the callback is not repeated.
  game.RunSeconds(0.5);
  EXPECT_EQ(called, 1);
}

}  // namespace
}  // namespace gametest
