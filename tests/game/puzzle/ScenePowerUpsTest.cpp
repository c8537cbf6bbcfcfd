// The three stand-alone power-up components: their constants, their gate and
// activations, and the vacuum's pull, whose passes run one at a time until its
// worms are in.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/powerups/ScenePowerUps.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using H = GameHarness;

// Seven parallel worms from x = -9 to 9 in steps of 3, none in another's way. The vacuum takes up
// to five, so seven shows its limit and leaves two worms in the level.
HarnessOptions Row(int playerLevel) {
  HarnessOptions o;
  std::vector<game::LevelFileWorm> worms;
  for (int i = 0; i < 7; ++i)
    worms.push_back(H::StraightWorm({-9.0f + 3.0f * static_cast<float>(i), 0, 0}, {0, 1, 0}));
  o.levels = std::vector{H::MakeLevel("Level_Scene", worms)};
  o.prefs = {{"level_", playerLevel}};
  return o;
}

TEST(ScenePowerUps, ConstantsAndUnlockLevels) {
  GameHarness game(Row(12));
  ASSERT_TRUE(game.RunUntilPlaying());
  // The components are added by hand to a plain object; the test does not look for them in the
  // scene.
  engine::GameObject* go = engine::GameObject::Create("ScenePowerUps");
  auto* hint = go->AddComponent<game::HintPowerUp>();
  auto* pick = go->AddComponent<game::WormPickPowerUp>();
  auto* vacuum = go->AddComponent<game::VacuumPowerUp>();
  EXPECT_EQ(hint->Name(), "Hint");
  EXPECT_EQ(pick->Name(), "PickUp");
  EXPECT_EQ(vacuum->Name(), "Vacuum");
  // The component has a price of its own: 200, where the shipped hint asset has a base price of
  // 100.
  EXPECT_EQ(hint->CurrentPrice(), 200);
  EXPECT_EQ(hint->PriceMultiplier(), 2);
  EXPECT_EQ(pick->CurrentPrice(), 100);
  EXPECT_EQ(vacuum->CurrentPrice(), 0);
  EXPECT_FLOAT_EQ(vacuum->CooldownDuration(), 0.5f);
  struct Case {
    int level;
    bool hint, pick;
  };
  // The levels stand on either side of each unlock: 11 and 12 for the hint, 19 and 20 for the
  // pick-up. The vacuum component is unlocked at all four, though the shipped vacuum asset
  // requires 18.
  for (const Case& c : {Case{11, false, false}, Case{12, true, false}, Case{19, true, false},
                        Case{20, true, true}}) {
    // The level changes under live components, so IsUnlocked has to read it on each call.
    game::GameManager::SetPlayerLevel(c.level);
    EXPECT_EQ(hint->IsUnlocked(), c.hint) << c.level;
    EXPECT_EQ(pick->IsUnlocked(), c.pick) << c.level;
    EXPECT_TRUE(vacuum->IsUnlocked());
  }
  EXPECT_TRUE(hint->CanActivateSpecific());
}

TEST(ScenePowerUps, TheHintLightsAWormAndThePickUpTakesTheTappedOne) {
  GameHarness game(Row(20));
  ASSERT_TRUE(game.RunUntilPlaying());
  engine::GameObject* go = engine::GameObject::Create("ScenePowerUps");
  auto* hint = go->AddComponent<game::HintPowerUp>();
  auto* pick = go->AddComponent<game::WormPickPowerUp>();
  game::Worm* hinted = nullptr;
  game::Worm* picked = nullptr;
  auto* hub = game::EventHub::Instance();
  auto s1 = hub->OnWormHinted.AddListener([&](game::Worm* w) { hinted = w; });
  auto s2 = hub->OnWormPickedUp.AddListener([&](game::Worm* w) { picked = w; });
  EXPECT_TRUE(hint->OnActivate());
  // No frame has run since the activation, so the event must be sent from within OnActivate.
  EXPECT_NE(hinted, nullptr);
  game.RunSeconds(1.2);
  EXPECT_TRUE(pick->OnActivate());
  // Activating only arms the pick-up; it counts as in use until a worm has been tapped and taken.
  EXPECT_TRUE(pick->IsBeingUsed);
  game.RunSeconds(0.5);
  // The view is on the hinted worm: that is the one in reach.
  game::Worm* target = hinted;
  ASSERT_TRUE(game.TapWorm(*target));
  ASSERT_TRUE(game.RunUntil([&] { return picked != nullptr; }, 60));
  EXPECT_EQ(picked, target);
  EXPECT_FALSE(pick->IsBeingUsed);
}

TEST(ScenePowerUps, TheVacuumPullsItsWormsInOnePassAtATimeAndThenStopsGathering) {
  GameHarness game(Row(18));
  ASSERT_TRUE(game.RunUntilPlaying());
  engine::GameObject* device = engine::GameObject::Create("Device");
  device->transform().SetPosition({0.0f, -8.0f, -5.0f});
  engine::GameObject* go = engine::GameObject::Create("ScenePowerUps");
  auto* vacuum = go->AddComponent<game::VacuumPowerUp>();
  // Set before the first frames run, so the component has its device when it starts.
  vacuum->vacuumTf = device;
  game.RunFrames(2);  // started
  ASSERT_TRUE(vacuum->OnActivate());
  EXPECT_TRUE(vacuum->IsMoving());
  const size_t taken = vacuum->Worms().size();
  ASSERT_EQ(taken, 5u) << "the level offers up to five";
  game.RunFrames(30);
  // A pass steps each worm with a wait between: never more than one running.
  const double passSeconds = vacuum->wormOutInterval * static_cast<double>(taken);
  // 30 frames are 0.5 s, and a pass lasts at least the interval times the worms taken. If the
  // interval were 0.02 s, a pass of five would take 0.1 s and the limit would be 5 + 2 = 7, the 2
  // leaving room for the passes at either end. A new pass started in every frame would come to
  // about 30.
  EXPECT_LE(vacuum->PassCount(), static_cast<int>(0.5 / passSeconds) + 2);
  // The limit is 3600 frames, a minute of game time.
  ASSERT_TRUE(game.RunUntil([&] { return !vacuum->IsMoving(); }, 60 * 60));
  EXPECT_EQ(vacuum->ReleaseCounter(), 5);
  for (const auto& w : vacuum->Worms()) EXPECT_TRUE(w->IsReleased());
  // Kept to compare after another second: a pass started after the last worm is in would raise it.
  const int passes = vacuum->PassCount();
  game.RunSeconds(1.0);
  EXPECT_EQ(vacuum->PassCount(), passes) << "gathering ended";
  EXPECT_FALSE(device->activeSelf());
}

}  // namespace
}  // namespace gametest
