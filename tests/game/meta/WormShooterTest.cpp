/*
 * Exercises the worm shooter and the worm collector on top of the IslandTest fixture.
 * ShooterTest::Arm builds the islands, puts a bullet pool and a shooter on one object and gives
 * the shooter the first island; the tests then hold the button, or call Shoot directly, and step
 * frames. Two counts are followed: BulletReserveCount drops when a bullet is fired, BulletCount
 * when it lands. The collector test uses no shooter and works from the number banked in the store.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/meta/WormCollector.h"
#include "game/meta/islands/WormShooter.h"
#include "tests/game/meta/IslandFixture.h"

using game::MetaWormBullet;
using game::WormShooter;
using islandtest::Island;
using islandtest::IslandTest;
using islandtest::Placeholder;

namespace {

TEST(WormShooterRules, AReserveIsFiredInAboutThreeSeconds) {
  const struct {
    int reserve, perBullet;
  } cases[] = {{30, 1}, {43, 1}, {250, 5}, {500, 11}, {600, 14}, {0, 1}, {-5, 1}};
  for (const auto& c : cases)
    EXPECT_EQ(WormShooter::WormsPerBullet(c.reserve, 3.0f, 0.07f), c.perBullet) << c.reserve;
}

class ShooterTest : public IslandTest {
 protected:
  void Arm(const game::IslandChainRecipe& recipe) {
    Build(recipe);
    engine.world().BeginBuild();
    engine::GameObject* obj = engine::GameObject::Create("Shooter");
    pool = obj->AddComponent<game::MetaBulletPool>();
    pool->makeBullet = [](engine::Transform* parent) {
      return engine::GameObject::Create("Bullet", parent)->AddComponent<MetaWormBullet>();
    };
    shooter = obj->AddComponent<WormShooter>();
    shooter->shootCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.0f);
    engine::GameObject* spawn = engine::GameObject::Create("Spawn", &obj->transform());
    spawn->transform().SetPosition({0.0f, 2.0f, -8.0f});
    shooter->bulletSpawnPos = &spawn->transform();
    engine.world().EndBuild();
    Frames(1);
    shooter->SetShootTargetProvider(IslandAt(0));
  }
  int Flying() const {
    int n = 0;
    for (auto* b : pool->Bullets()) n += b->Flying();
    return n;
  }
  game::MetaBulletPool* pool = nullptr;
  WormShooter* shooter = nullptr;
};

TEST_F(ShooterTest, HoldingFiresTheReserveIntoTheTargetsInOrder) {
  Arm({{Island("A", {"r7", "r100", "p60"}), Placeholder()}});
  EXPECT_EQ(shooter->BulletReserveCount(), 500);
  EXPECT_EQ(store.GetInt(WormShooter::kReserveKey), 500) << "every visit starts with 500";
  EXPECT_EQ(shooter->HitCountPerBullet(), 11);
  shooter->OnShootButtonDown();
  Frames(1);
  auto* first = IslandAt(0)->ShootTargets[0];
  EXPECT_EQ(first->HitPoint(), 0) << "the first bullet carries the 7 the region needs";
  EXPECT_EQ(shooter->BulletReserveCount(), 493);
  EXPECT_EQ(store.GetInt(WormShooter::kReserveKey), 493);
  // Each bullet carries at most what its target still needs: 7, then 9 x 11 + 1, then 5 x 11 + 5,
  // which makes exactly 167.
  Frames(600);
  EXPECT_TRUE(IslandAt(0)->IsCompleted());
  EXPECT_EQ(completed, std::vector<std::string>{"A"});
  EXPECT_EQ(shooter->BulletReserveCount(), 500 - 167);
  EXPECT_EQ(shooter->BulletCount(), 500 - 167) << "every bullet landed";
  EXPECT_FALSE(shooter->IsButtonDown()) << "nothing left to shoot at releases the button";
  EXPECT_EQ(Flying(), 0);
}

TEST_F(ShooterTest, ABulletAimedAtItsOwnStartLandsAtOnce) {
  Arm({{Island("A", {"p30"}), Placeholder()}});
  auto* prop = IslandAt(0)->ShootTargets[0];
  // Start and target coincide and the radius is 0. No frame runs before the checks, so the landing
  // has to happen inside Shoot itself.
  shooter->bulletSpawnPos->SetPosition(prop->ShootPosition());
  shooter->bulletConfig.shootRadius = 0.0f;
  shooter->Shoot(prop);
  EXPECT_EQ(dynamic_cast<game::PaintableObject*>(prop)->WormCount(), 11);
  EXPECT_EQ(shooter->BulletCount(), 489);
  EXPECT_EQ(Flying(), 0);
}

TEST_F(ShooterTest, LandedBulletsGoBackToThePool) {
  Arm({{Island("A", {"r150", "p60"}), Placeholder()}});
  shooter->OnShootButtonDown();
  Frames(120);  // the pool grows to what is in flight at once
  const size_t made = pool->Bullets().size();
  ASSERT_GT(made, 1u);
  shooter->OnShootButtonUp();
  Frames(120);
  EXPECT_EQ(Flying(), 0);
  shooter->OnShootButtonDown();
  // A hold of 30 frames needs no more bullets at once than the 120 frames before, so the pool must
  // not grow.
  Frames(30);
  EXPECT_EQ(pool->Bullets().size(), made) << "no bullet is made while one waits in the pool";
}

TEST_F(IslandTest, TheCollectorCountsFromTheBankAndBanksAtCompletion) {
  game::ABTestManager::IslandMetaTest.SetValue("1");
  store.SetInt(game::WormCollector::kBankKey, 12);
  engine.world().BeginBuild();
  auto* collector = engine::GameObject::Create("Collector")->AddComponent<game::WormCollector>();
  engine.world().EndBuild();
  Frames(1);
  // The count starts at the bank plus the difference of the arguments: 12 + (40 - 25) = 27. Three
  // releases then make the 30 that is banked.
  collector->StartCount(40, 25);
  EXPECT_EQ(collector->CollectedCount(), 27);
  for (int i = 0; i < 3; ++i) collector->OnWormReleased();
  collector->OnLevelCompleted();
  EXPECT_EQ(store.GetInt(game::WormCollector::kBankKey), 30);
  store.SetInt(game::WormCollector::kBankKey, -8);
  collector->StartCount(10, 10);
  EXPECT_EQ(collector->CollectedCount(), 0) << "a negative bank reads 0";
}

}  // namespace
