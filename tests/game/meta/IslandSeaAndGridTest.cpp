/*
 * Covers what moves on the water around the islands, the grid laid over an island's surface, and
 * the parsing of a typed worm count. The boat and grid tests build objects between BeginBuild and
 * EndBuild, then run frames and look at which objects are active and where they are. The fish path
 * and the worm count are plain functions checked against tables.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/math/Quat.h"
#include "engine/physics/BoxCollider.h"
#include "engine/util/Random.h"
#include "game/meta/islands/IslandGrid.h"
#include "game/meta/islands/WaterUsers.h"
#include "game/meta/islands/WormShooter.h"
#include "tests/game/meta/IslandFixture.h"

using game::FishPath;
using islandtest::IslandTest;

namespace {

// All rows start from a base of 4 waves. On island 2 of 3 the left side drops to 2 waves while the
// right side rises to 6 and gets 10 extra seconds; on island 6 of 8 the left side stops at 0
// instead of going negative.
TEST(FishPath, WavesGrowOnOneSideOfTheChainAndNeverFallBelowNone) {
  const struct {
    int island, count;
    bool left;
    int waves;
    float extra;
  } cases[] = {
      {0, 3, true, 4, 6.0f},   {0, 3, false, 4, 0.0f},  {2, 3, true, 2, 0.0f},
      {2, 3, false, 6, 10.0f}, {5, 12, false, 0, 0.0f}, {7, 12, false, 11, 20.0f},
      {6, 8, true, 0, 0.0f},
  };
  // The fixed seed makes the random part of the path the same on each run.
  engine::Random rng(7);
  const glm::vec3 start{-10.0f, 0.0f, 1.0f}, end{10.0f, 0.0f, 1.0f};
  for (const auto& c : cases) {
    const FishPath p = FishPath::Compute(4, c.island, c.count, c.left, start, end, 0.5f, 1.0f, rng);
    EXPECT_EQ(p.waveCount, c.waves) << "island " << c.island << (c.left ? " left" : " right");
    // A path has one point more than it has waves, so with no waves the end is its single point.
    // That is why the start is checked only when there are waves.
    ASSERT_EQ(p.points.size(), static_cast<size_t>(c.waves) + 1);
    EXPECT_EQ(p.points.back(), end);
    EXPECT_FLOAT_EQ(p.extraSeconds, c.extra);
    if (c.waves > 0) {
      EXPECT_EQ(p.points.front(), start);
    }
    // Looks at the inner points only. With start.z at 1, odd points lie at z 1.5 or beyond and
    // even ones at 0.5 or below. Writing j + 1 on the left keeps the unsigned comparison from
    // wrapping for a path of one point.
    for (size_t j = 1; j + 1 < p.points.size(); ++j) {
      const float dz = p.points[j].z - start.z;
      EXPECT_TRUE(j % 2 ? dz >= 0.5f : dz <= -0.5f) << "zig-zag at " << j;
    }
  }
}

TEST_F(IslandTest, ABoatThatReachesBComesBackToA) {
  engine.world().BeginBuild();
  auto* a = engine::GameObject::Create("A");
  auto* b = engine::GameObject::Create("B");
  b->transform().SetPosition({4.0f, 0.0f, 0.0f});
  auto* pool = engine::GameObject::Create("Boats")->AddComponent<game::MetaBoatPool>();
  pool->pointA = &a->transform();
  pool->pointB = &b->transform();
  pool->makeBoat = [&](engine::Transform* parent) {
    auto* boat = engine::GameObject::Create("Boat", parent)->AddComponent<game::BoatMovement>();
    boat->transform().SetParent(nullptr, true);
    return boat;
  };
  engine.world().EndBuild();
  // Until the first boat heads from A.
  game::BoatMovement* boat = nullptr;
  // The pool may take some frames before it has a current boat, so the wait is bounded at 200
  // frames and the ASSERT after it catches a pool that never starts one.
  for (int i = 0; i < 200 && !boat; ++i) {
    Frames(1);
    boat = pool->Current();
  }
  ASSERT_NE(boat, nullptr);
  std::vector<bool> legs;
  bool wasActive = true;
  // Gives up after 2400 frames, so a boat that gets stuck fails the test rather than hanging it.
  for (int i = 0; i < 60 * 40 && legs.size() < 3; ++i) {
    // Read before the frame runs: if the direction flips in the same frame that ends the run, the
    // leg is still logged with the direction it was sailed in.
    const bool towardsB = boat->movingTowardsB;
    Frames(1);
    // A leg ends on the change from active to inactive, so a boat that stays hidden for many
    // frames adds one entry and not one per frame.
    if (wasActive && !boat->gameObject().activeSelf()) legs.push_back(towardsB);
    wasActive = boat->gameObject().activeSelf();
  }
  ASSERT_GE(legs.size(), 2u);
  EXPECT_NE(legs[0], legs[1]) << "the next run goes the other way";
  EXPECT_EQ(pool->Boats().size(), 1u) << "one boat plies back and forth";
}

TEST_F(IslandTest, ThePoolOfEdgeBoatsGrowsOnlyWhenEveryBoatIsOut) {
  engine.world().BeginBuild();
  auto* pool = engine::GameObject::Create("Boats")->AddComponent<game::ObjectPool>();
  pool->poolSize = 2;
  pool->prefab = [](engine::Transform* parent) {
    return engine::GameObject::Create("Boat", parent);
  };
  engine.world().EndBuild();
  ASSERT_EQ(game::ObjectPool::Instance(), pool);
  ASSERT_EQ(pool->PooledObjects().size(), 2u);
  for (engine::GameObject* o : pool->PooledObjects()) EXPECT_FALSE(o->activeSelf());
  engine::GameObject* first = pool->GetObjectFromPool();
  engine::GameObject* second = pool->GetObjectFromPool();
  EXPECT_NE(first, second);
  // Both of the two prepared boats are out at this point, so the pool has to make a third.
  engine::GameObject* fresh = pool->GetObjectFromPool();
  EXPECT_TRUE(fresh->activeSelf());
  ASSERT_EQ(pool->PooledObjects().size(), 3u) << "the fresh copy stays in the pool";
  // With one boat back, the next request has to reuse it, and the size stays at 3.
  pool->ReturnObjectToPool(second);
  EXPECT_EQ(pool->GetObjectFromPool(), second);
  EXPECT_EQ(pool->PooledObjects().size(), 3u);
}

TEST_F(IslandTest, EdgeBoatsStartOnTheSeaLineAndGoBackWhenOutOfView) {
  engine.world().BeginBuild();
  auto* camObj = engine::GameObject::Create("Camera");
  auto* camera = camObj->AddComponent<engine::Camera>();
  camObj->transform().SetPosition({0.0f, 6.0f, -10.0f});
  auto* boat = engine::GameObject::Create("Boat")->AddComponent<game::BoatMovement1>();
  boat->transform().SetPosition({0.0f, 6.0f, 10.0f});  // in view, sailing away from the camera
  auto* checkedBoat = engine::GameObject::Create("Ferry")->AddComponent<game::BoatMovement>();
  auto* checker = engine::GameObject::Create("Checker")->AddComponent<game::ViewportChecker>();
  checker->mainCamera = camera;
  checker->boatPrefab = checkedBoat;
  engine.world().EndBuild();

  for (float r : {0.2f, 0.8f}) {
    const glm::vec3 p = game::BoatSpawner::SpawnPosition(*camera, r);
    EXPECT_NEAR(p.z, game::BoatSpawner::kSeaLineZ, 1e-3f) << r;
    EXPECT_TRUE(logs.Contains("Ray intersects with the plane at world position: "));
  }
  camObj->transform().SetRotation(engine::Euler(0.0f, 180.0f, 0.0f));  // the line is behind
  // Cleared so that the check below can only be met by a message from the call that misses the
  // line.
  logs.Clear();
  // When the view ray misses the sea line, SpawnPosition logs an error and falls back to this
  // fixed point.
  EXPECT_EQ(game::BoatSpawner::SpawnPosition(*camera, 0.2f), glm::vec3(5.0f, 0.0f, 0.0f));
  EXPECT_TRUE(logs.Contains("Ray does not intersect with the plane at world Z-coordinate 20",
                            engine::LogLevel::Error));
  // The view has to face the boats again before the visibility checks that follow.
  camObj->transform().SetRotation(engine::Euler(0.0f, 0.0f, 0.0f));

  // The third position is in view again after a hidden one, so the ferry has to be switched back
  // on as well as off. The checker sits on an object of its own and keeps running while the ferry
  // is inactive.
  const struct {
    glm::vec3 at;
    bool shown;
  } views[] = {
      {{0.0f, 0.0f, 10.0f}, true}, {{80.0f, 0.0f, 10.0f}, false}, {{1.0f, 2.0f, 5.0f}, true}};
  for (const auto& v : views) {
    checkedBoat->transform().SetPosition(v.at);
    Frames(1);
    EXPECT_EQ(checkedBoat->gameObject().activeSelf(), v.shown) << v.at.x;
  }

  EXPECT_TRUE(boat->gameObject().activeSelf());
  // The boat starts in view, so one frame must not retire it. During the next 120 frames it sails
  // sideways out of view and is deactivated; the final x shows that it really moved rather than
  // being switched off where it stood.
  boat->transform().SetPosition({0.0f, 0.0f, 10.0f});
  boat->transform().SetRotation(engine::Euler(0.0f, 90.0f, 0.0f));  // sails +x, out of view
  boat->SetSpeed(30.0f);
  Frames(1);
  EXPECT_TRUE(boat->gameObject().activeSelf());
  Frames(120);
  EXPECT_FALSE(boat->gameObject().activeSelf()) << "out of view it goes back to its pool";
  EXPECT_GT(boat->transform().position().x, 5.0f);
}

TEST_F(IslandTest, TheGridSnakesOverItsSurface) {
  engine.world().BeginBuild();
  auto* ground = engine::GameObject::Create("Ground");
  auto* box = ground->AddComponent<engine::BoxCollider>();
  box->size = {2.0f, 0.2f, 2.0f};
  auto* grid = ground->AddComponent<game::MetaIslandGridder>();
  grid->surface = box;
  engine.world().EndBuild();
  Frames(1);
  // A 2 by 2 surface gives 4 rows of 4 cells spaced 0.5 apart, with the first centre a quarter of
  // a unit in from the edges. Row 0 runs from x -0.75 to 0.75, and cell 4 begins row 1 at x 0.75,
  // right below cell 3.
  ASSERT_EQ(grid->Cells().size(), 16u);
  EXPECT_NEAR(grid->Cells()[0].Position.x, -0.75f, 1e-4f);
  EXPECT_NEAR(grid->Cells()[0].Position.z, 0.75f, 1e-4f);
  EXPECT_NEAR(grid->Cells()[4].Position.x, 0.75f, 1e-4f) << "row 1 runs back";
  EXPECT_NEAR(grid->Cells()[4].Position.z, 0.25f, 1e-4f);
  // A negative index gives the first cell, while one past the end wraps round: 17 of 16 cells is
  // cell 1.
  EXPECT_EQ(grid->GetCellAt(-3)->Index, 0);
  EXPECT_EQ(grid->GetCellAt(17)->Index, 1);

  engine.world().BeginBuild();
  auto* wide = engine::GameObject::Create("Wide");
  auto* wideBox = wide->AddComponent<engine::BoxCollider>();
  // At the same spacing and inset, the points along x would be -0.8, -0.3, 0.2, 0.7 and 1.2. The
  // edge is at 1.05, so the last one finds no surface and makes no cell.
  wideBox->size = {2.1f, 0.2f, 0.5f};
  auto* wideGrid = wide->AddComponent<game::MetaIslandGridder>();
  wideGrid->surface = wideBox;
  engine.world().EndBuild();
  Frames(1);
  EXPECT_EQ(wideGrid->Cells().size(), 4u) << "the fifth point lies past the edge and misses";
}

// Blanks around the number are accepted, but an empty text, a sign that makes it negative or any
// trailing letter is refused. The last row is larger than an int can hold and has to be refused
// too, not cut down.
TEST(MetaCheatMenu, AWormCountIsAWholeNumberOfZeroOrMore) {
  const struct {
    const char* text;
    std::optional<int> count;
  } cases[] = {{"250", 250},
               {" 0 ", 0},
               {"-5", std::nullopt},
               {"five", std::nullopt},
               {"", std::nullopt},
               {"12x", std::nullopt},
               {"99999999999", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(game::MetaCheatMenu::ParseWormCount(c.text), c.count) << '"' << c.text << '"';
}

}  // namespace
