/*
 * Checks how worms are tagged by length and how a chest opens once enough keys have reached it.
 * The chest gets its parts first and is then initialised; each key unlocks one part, and the last
 * one starts a delayed opening that turns the parts and runs a callback once. The turns come from
 * the shared random numbers.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/util/Random.h"
#include "game/challenges/KingWormChallenge.h"
#include "game/challenges/KingWormChest.h"
#include "tests/game/economy/EconomyFixture.h"

namespace {

using game::WormTags;

TEST(KingTags, TheFirstIsShortAndALaterOneIsTheKingOnlyWhenLongerThanAllBefore) {
  struct Case {
    std::vector<float> lengths;
    std::vector<WormTags> tags;
  };
  // A later worm is compared with the longest so far. In 8, 6, 9 the 6 stays short and 9 beats 8;
  // in 5, 7, 7 the second 7 only ties and stays short. The first is short whatever its length.
  const std::vector<Case> cases = {
      {{5, 7, 7}, {WormTags::KingShortWorm, WormTags::KingWorm, WormTags::KingShortWorm}},
      {{8, 6, 9}, {WormTags::KingShortWorm, WormTags::KingShortWorm, WormTags::KingWorm}},
      {{4}, {WormTags::KingShortWorm}},
      {{}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::KingWormChallenge::KingTags(c.lengths), c.tags);
}

class Chest : public economytest::EconomyTest {
 protected:
  Chest() {
    chest = Make<game::KingWormChest>("Chest");
    // Three parts mean three keys. They are added before Init so that it finds the full list.
    for (int i = 0; i < 3; ++i) chest->chestParts.emplace_back(engine::GameObject::Create("Part"));
    chest->Init();
  }
  game::KingWormChest* chest = nullptr;
  int calls = 0;
};

TEST_F(Chest, OpensOnceAndCallsBack093sAfterTheLastKey) {
  chest->KeyArrived([&] { ++calls; });
  chest->KeyArrived([&] { ++calls; });
  // Two of three keys are in; waiting well past the delay shows that time alone does not open the
  // chest.
  Seconds(2.0);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(chest->IsOpened());
  chest->KeyArrived([&] { ++calls; });
  // The callback is pinned between 0.90 and 0.95 seconds after the third key.
  Seconds(0.90);
  EXPECT_EQ(calls, 0);
  Seconds(0.05);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(chest->IsOpened());
  Seconds(2.0);
  // Each key brought its own callback, yet the total stays at one.
  EXPECT_EQ(calls, 1);
  // Parts 0 and 1 turn clockwise, part 2 the other way, each by 30 to 139 degrees.
  ASSERT_EQ(chest->Turns().size(), 3u);
  for (size_t p = 0; p < 3; ++p) {
    const float z = chest->Turns()[p].z;
    // Clockwise is a negative z, so the sign must be negative for exactly parts 0 and 1.
    EXPECT_EQ(z < 0, p < 2) << p;
    EXPECT_GE(std::abs(z), 30.0f);
    EXPECT_LE(std::abs(z), 139.0f);
  }
}

TEST_F(Chest, AKeyBeyondThePartsOpensNothing) {
  // Keys four and five find no part left: the unlocked count stops at 3, and they add neither a
  // turn nor a call.
  for (int k = 0; k < 5; ++k) chest->KeyArrived([&] { ++calls; });
  Seconds(2.0);
  EXPECT_EQ(chest->UnlockedCount(), 3);
  EXPECT_EQ(chest->Turns().size(), 3u);
  EXPECT_EQ(calls, 1);
}

TEST_F(Chest, BreakOffsetsFollowThePartIndex) {
  EXPECT_EQ(game::KingWormChest::CalculatePartBreakOffset(0), glm::vec2(250, 50));
  EXPECT_EQ(game::KingWormChest::CalculatePartBreakOffset(1), glm::vec2(0, -200));
  EXPECT_EQ(game::KingWormChest::CalculatePartBreakOffset(2), glm::vec2(-250, 50));
  // The turn is the shared random numbers' draw, so a seed replays it.
  engine::Random::SeedShared(7);
  const glm::vec3 a = game::KingWormChest::CalculatePartBreakRot(2);
  // The first call moved the shared sequence on, so it is seeded again to repeat the same draw;
  // the results can then be compared exactly.
  engine::Random::SeedShared(7);
  EXPECT_EQ(game::KingWormChest::CalculatePartBreakRot(2), a);
}

}  // namespace
