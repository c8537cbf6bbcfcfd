/*
 * Checks how islands follow one another: which one opens, which target is shot next, and when an
 * island completes and unlocks its successor. Each test builds a chain through the fixture, drives
 * it by saved values or by shots, and reads back both the live objects and the store. A shot has
 * two halves: Fire lowers the target's hit points when the worms leave, and OnShot counts them
 * when they land. Progress is restored from the store on a rebuild, so saved values must be
 * written before Build.
 */
#include <gtest/gtest.h>

#include "tests/game/meta/IslandFixture.h"

using game::MetaIsland;
using game::MetaIslandRegion;
using game::MetaIslandsManager;
using game::PaintableObject;
using islandtest::Island;
using islandtest::IslandTest;
using islandtest::Placeholder;

namespace {

game::IslandChainRecipe ThreeAndPlaceholder() {
  return {{Island("A", {"r10", "p10"}), Island("B", {"r10", "p10"}), Island("C", {"r10", "p10"}),
           Placeholder()}};
}

// Writes the counts that make an island of ThreeAndPlaceholder load as complete, so both values
// must match the recipe's targets of 10. A region's key carries the island name in front of its
// own, as in A_A_T0_worm_count, while a prop is stored under its bare name, as in A_T1.
void SaveFull(engine::KeyValueStore& store, const std::string& island) {
  store.SetInt(island + "_" + island + "_T0_worm_count", 10);
  store.SetInt(island + "_T1", 10);
}

TEST_F(IslandTest, TheSavedIndexIsClampedToTheLastRealIsland) {
  // The placeholder sits at index 3, so a saved 3 or 5 falls back to 2, and a negative value goes
  // to 0.
  const struct { int saved, opens; } cases[] = {{0, 0}, {2, 2}, {3, 2}, {5, 2}, {-4, 0}};
  for (const auto& c : cases) {
    store.DeleteAll();
    store.SetInt(MetaIslandsManager::ISLAND_INDEX_KEY, c.saved);
    Build(ThreeAndPlaceholder());
    EXPECT_EQ(manager->CurrentIslandIndex(), c.opens) << "saved " << c.saved;
    EXPECT_FALSE(manager->CurrentIsland()->IsLocked()) << "the current island is unlocked at start";
  }
}

TEST_F(IslandTest, UpdateIslandIndexSettlesOnTheFirstIslandNotCompleted) {
  // A gap stops the search: with islands 0 and 2 full it settles on 1. With all three full it
  // reaches 3, the placeholder, which the clamp at start would not open.
  const struct {
    std::vector<int> full;  // islands saved complete
    int settles;
  } cases[] = {{{0}, 1}, {{0, 1}, 2}, {{0, 2}, 1}, {{0, 1, 2}, 3}};
  for (const auto& c : cases) {
    store.DeleteAll();
    for (int i : c.full) SaveFull(store, std::string(1, static_cast<char>('A' + i)));
    Build(ThreeAndPlaceholder());
    manager->UpdateIslandIndex();
    EXPECT_EQ(manager->CurrentIslandIndex(), c.settles);
    EXPECT_EQ(store.GetInt(MetaIslandsManager::ISLAND_INDEX_KEY, -1), c.settles);
    if (c.settles < 3) {
      EXPECT_FALSE(manager->CurrentIsland()->IsLocked());
    }
    EXPECT_EQ(manager->IsIslandsCompleted(), c.settles == 3);
  }
  // The chain from the last case is still built. An index past its end gives the final entry.
  EXPECT_EQ(manager->GetIslandAt(7), IslandAt(3));
  manager->OnFocusedOnIsland(IslandAt(3));
  EXPECT_EQ(manager->GetNextIsland(), IslandAt(0)) << "the chain wraps round";
}

TEST_F(IslandTest, CanShootSkipsTargetsWithNoHitPointsAndSavesPastThem) {
  const struct {
    const char* what;
    std::vector<int> hitPoints;  // set on each target before asking
    bool can;
    int index;
  } cases[] = {
      {"first has worms to take", {5, 3, 4, 6}, true, 0},
      {"skips two", {0, 0, 5, 3}, true, 2},
      {"all given out", {0, 0, 0, 0}, false, 4},
  };
  for (const auto& c : cases) {
    store.DeleteAll();
    Build({{Island("A", {"r5", "r5", "p5", "p5"}), Placeholder()}});
    MetaIsland* island = IslandAt(0);
    for (size_t i = 0; i < c.hitPoints.size(); ++i)
      island->ShootTargets[i]->SetHitPoint(c.hitPoints[i]);
    // CanShoot has side effects: it moves the current index past spent targets and saves it. With
    // hit points {0, 0, 5, 3} it stops at 2; with all four spent it ends at 4, one past the last
    // target.
    EXPECT_EQ(island->CanShoot(), c.can) << c.what;
    EXPECT_EQ(island->CurrentTargetIndex(), c.index) << c.what;
    EXPECT_EQ(store.GetInt("A" + std::string(MetaIsland::PREF_KEY_REGION_IDX)), c.index) << c.what;
    // At index 4 the shoot target stays the last one, hence the cap at 3.
    EXPECT_EQ(island->GetShootTarget(), island->ShootTargets[std::min(c.index, 3)]) << c.what;
  }
  EXPECT_FALSE(IslandAt(1)->CanShoot()) << "the placeholder";
  Build({{Island("E", {}), Placeholder()}});
  EXPECT_TRUE(IslandAt(0)->IsCompleted()) << "an island without targets is complete";
  EXPECT_FALSE(IslandAt(0)->CanShoot());
}

TEST_F(IslandTest, AStoredLockOfZeroShowsThePadlockUntilUnlocked) {
  Build(ThreeAndPlaceholder());
  MetaIsland* b = IslandAt(1);
  ASSERT_TRUE(b->IsLocked());
  EXPECT_TRUE(b->lockIcon->activeSelf());
  b->Unlock();
  EXPECT_FALSE(b->IsLocked());
  EXPECT_FALSE(b->lockIcon->activeSelf());
  // The stored value reads opposite to its key: 1 means unlocked and 0 means locked.
  EXPECT_EQ(store.GetInt("B" + std::string(MetaIsland::PREF_KEY_IS_LOCKED)), 1);
  // Restart destroys the old scene, so b must not be used after it and the island is looked up
  // again.
  Restart();
  EXPECT_FALSE(IslandAt(1)->IsLocked()) << "an unlock is kept";
  EXPECT_FALSE(IslandAt(3)->IsLocked()) << "the placeholder is never locked";
}

TEST_F(IslandTest, PlayCompletesAnIslandThroughItsLastPropAndUnlocksTheNext) {
  Build(ThreeAndPlaceholder());
  MetaIsland* a = IslandAt(0);
  for (auto* t : a->ShootTargets) {
    ASSERT_TRUE(a->CanShoot());
    ASSERT_EQ(a->GetShootTarget(), t);
    // Fire is an argument, so the hit points drop before the shot lands.
    t->OnShot(t->ShootPosition(), Fire(t, 10));
  }
  EXPECT_TRUE(a->IsCompleted());
  EXPECT_EQ(completed, std::vector<std::string>{"A"});
  EXPECT_EQ(manager->CurrentIslandIndex(), 1);
  EXPECT_FALSE(IslandAt(1)->IsLocked());
  EXPECT_TRUE(IslandAt(2)->IsLocked());
  Restart();
  EXPECT_TRUE(IslandAt(0)->IsCompleted());
  // Restart empties the list and subscribes before the first frame runs, so an event raised in
  // that frame would be recorded here.
  EXPECT_TRUE(completed.empty()) << "an island restored complete raises no event";
  EXPECT_EQ(manager->CurrentIslandIndex(), 1);
}

TEST_F(IslandTest, BulletsLostInFlightAreFiredAgainAndTheIslandCompletesWithItsEvent) {
  Build(ThreeAndPlaceholder());
  MetaIsland* a = IslandAt(0);
  // The region fills; all ten worms for the prop leave, but only four land before the kill.
  auto* region = a->ShootTargets[0];
  region->OnShot(region->ShootPosition(), Fire(region, 10));
  ASSERT_TRUE(a->CanShoot());
  auto* prop = a->ShootTargets[1];
  prop->OnShot(prop->ShootPosition(), Fire(prop, 4));
  // These six leave but never land: the hit points reach 0 while only four worms are counted.
  Fire(prop, 6);
  EXPECT_FALSE(a->CanShoot()) << "everything for the island is in flight";
  ASSERT_EQ(store.GetInt("A" + std::string(MetaIsland::PREF_KEY_REGION_IDX)), 2);
  Restart();
  a = IslandAt(0);
  EXPECT_FALSE(a->IsCompleted()) << "the last prop is partly grey";
  ASSERT_TRUE(a->CanShoot());
  prop = a->GetShootTarget();
  EXPECT_EQ(prop, a->ShootTargets[1]);
  // Hit points are rebuilt from what landed, 10 - 4 = 6, and the saved index of 2 gives way to the
  // unfinished prop at 1.
  EXPECT_EQ(prop->HitPoint(), 6);
  prop->OnShot(prop->ShootPosition(), Fire(prop, 6));
  EXPECT_TRUE(a->IsCompleted());
  EXPECT_EQ(completed, std::vector<std::string>{"A"});
  EXPECT_EQ(manager->CurrentIslandIndex(), 1);
  EXPECT_FALSE(IslandAt(1)->IsLocked()) << "the chain moves on";
}

TEST_F(IslandTest, APropThatIsNotTheLastTargetNeverCompletesAnIsland) {
  // B's only prop is also its last target, so B would complete if it reacted to a prop of A.
  Build({{Island("A", {"p5", "p5"}), Island("B", {"p5"}), Placeholder()}});
  auto* first = IslandAt(0)->ShootTargets[0];
  first->OnShot(first->ShootPosition(), Fire(first, 5));
  EXPECT_FALSE(IslandAt(0)->IsCompleted());
  EXPECT_FALSE(IslandAt(1)->IsCompleted()) << "another island's prop is ignored";
  EXPECT_TRUE(completed.empty());
}

}  // namespace
