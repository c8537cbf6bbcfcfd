// The worm: its curve and spheres, the tap, crawling out and release, and the
// blocked worm that stays or crawls back.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics/SphereCollider.h"
#include "game/puzzle/LevelEvaluator.h"
#include "game/puzzle/WormCollider.h"
#include "game/puzzle/WormData.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using game::Level;
using game::Worm;

// Tail first, as the level hands them over; the last tangent is the head direction.
std::vector<engine::SplinePoint> Line(glm::vec3 tail, glm::vec3 dir, int n, float spacing = 1.0f) {
  std::vector<engine::SplinePoint> p(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    p[static_cast<size_t>(i)].position = tail + dir * (spacing * static_cast<float>(i));
    p[static_cast<size_t>(i)].tangent = dir;
    p[static_cast<size_t>(i)].normal = {0, 1, 0};
  }
  return p;
}

struct SphereCase {
  float span;  // distance between the two given points
  float length;
  int spheres;
  float step;
};

class SphereCount : public PuzzleTest, public ::testing::WithParamInterface<SphereCase> {};

TEST_P(SphereCount, FollowsTheBodyLength) {
  const SphereCase& c = GetParam();
  Worm* worm = BareWorm();
  auto points = Line({0, 0, 0}, {1, 0, 0}, 2, c.span);
  worm->Initialize(points, nullptr, 0, nullptr);
  const game::WormCollider& col = *worm->GetCollider();
  EXPECT_NEAR(worm->Length(), c.length, 1e-3f);
  ASSERT_EQ(static_cast<int>(col.Colliders().size()), c.spheres);
  EXPECT_NEAR(col.Step(), c.step, 1e-3f);
  // The first sphere sits half a unit after the tail, the last at the head end.
  EXPECT_NEAR(col.Colliders().front()->center.x, 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(worm->HeadPositionWorld(), col.Colliders().back()->center), 0.0f,
              1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Table, SphereCount,
                         ::testing::Values(SphereCase{4.5f, 5.5f, 6, 0.9f},
                                           SphereCase{1.5f, 2.5f, 2, 1.5f},  // 2.5 rounds to 2
                                           SphereCase{2.5f, 3.5f, 4, 2.5f / 3.0f},
                                           SphereCase{1.0f, 2.0f, 2, 1.0f},
                                           // Shorter than 1.5: still two spheres.
                                           SphereCase{0.2f, 1.2f, 2, 0.2f}));

TEST_F(PuzzleTest, CurveHoldsEveryPointAndAStraightRunOut) {
  Worm::SetMaxDistance(10.0f);  // 40 slots in all for a short worm
  Worm* shortWorm = BareWorm();
  shortWorm->Initialize(Line({0, 0, 0}, {1, 0, 0}, 3), nullptr, 0, nullptr);
  EXPECT_EQ(shortWorm->Points().size(), 40u);
  EXPECT_EQ(shortWorm->Points().back().position, glm::vec3(39.5f, 0, 0));  // head pushed to 2.5

  // A worm longer than the run out: all its points, then the run out after them.
  std::vector<engine::SplinePoint> coil;
  for (int i = 0; i < 45; ++i) {
    engine::SplinePoint p;
    p.position = glm::vec3(static_cast<float>(i % 5), static_cast<float>(i / 5), 0.0f);
    if ((i / 5) % 2) p.position.x = 4.0f - p.position.x;
    p.tangent = {1, 0, 0};
    coil.push_back(p);
  }
  Worm* longWorm = BareWorm();
  longWorm->Initialize(coil, nullptr, 0, nullptr);
  EXPECT_EQ(longWorm->PointCount(), 45);
  ASSERT_GE(longWorm->Points().size(), 45u + 30u);
  for (size_t i = 1; i + 1 < 45; ++i) EXPECT_EQ(longWorm->Points()[i].position, coil[i].position);
  EXPECT_GT(longWorm->LocalSpline().CalculateLength(), longWorm->Length() + 29.0f);
}

TEST_F(PuzzleTest, HeadSitsOnItsLastPointAndCrawlsStraight) {
  Worm* worm = BareWorm();
  worm->Initialize(Line({0, 0, 0}, {0, 0, 1}, 4), nullptr, 0, nullptr);
  EXPECT_FLOAT_EQ(worm->Length(), 4.0f);
  EXPECT_FLOAT_EQ(worm->HeadDistance(), 4.0f);
  EXPECT_FLOAT_EQ(worm->TailDistance(), 0.0f);
  EXPECT_EQ(worm->HeadPosition(), glm::vec3(0, 0, 3.5f));
  worm->MoveHeadTo(7.0f, true);
  EXPECT_NEAR(glm::distance(worm->PositionAtDistance(7.0f), glm::vec3(0, 0, 6.5f)), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(worm->WorldPositionAtWormDistance(0.0f), glm::vec3(0, 0, 2.5f)), 0.0f,
              1e-3f);
  EXPECT_EQ(worm->GetClosestPointIndex({0, 0, 2.9f}), 3);
}

// A free worm releases on the earlier of the coin delay and its tail passing
// the place where its head began.
struct ReleaseCase {
  int points;
  float expectedSeconds;
};

class ReleaseTiming : public PuzzleTest, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(ReleaseTiming, EarlierOfCoinDelayAndTail) {
  CountEvents();
  Level* level =
      LoadLevel(File("Lvl_Release", {Straight({0, 0, 0}, {0, 1, 0}, GetParam().points)}));
  Worm* worm = level->GetWormAt(0);
  const double start = engine::Time::time();
  worm->OnClick();
  EXPECT_TRUE(worm->IsUnblocked());
  Frames(1);
  EXPECT_FALSE(worm->GetCollider()->IsEnabled());
  double releasedAt = -1;
  subs.push_back(
      hub->OnWormReleased.AddListener([&](Worm*) { releasedAt = engine::Time::time(); }));
  double disabledAt = -1;
  subs.push_back(
      hub->OnWormDisabled.AddListener([&](Worm*) { disabledAt = engine::Time::time(); }));
  ASSERT_TRUE(FramesUntil([&] { return disabledAt >= 0; }));
  EXPECT_NEAR(releasedAt - start, GetParam().expectedSeconds, 2.5 / 60.0);
  EXPECT_GE(disabledAt - start, 1.0);
  EXPECT_FALSE(worm->gameObject().activeSelf());
  EXPECT_EQ(counts.released, 1);
}

// Crawling at 10 units a second: a 2-unit worm's tail passes in 0.2 s, a
// 6-unit one would take 0.6 s and the 0.33 s delay comes first.
INSTANTIATE_TEST_SUITE_P(Table, ReleaseTiming,
                         ::testing::Values(ReleaseCase{2, 0.2f}, ReleaseCase{6, 0.33f}));

// Worm A (head at the origin, pointing +x) runs into C. C points -x along
// y = 4 and is free unless B stands in its way; B points down x = 2, through
// the place where A would stop.
game::LevelFileWorm WormA() {
  return Straight({0, 0, 0}, {1, 0, 0}, 4);
}
game::LevelFileWorm WormC() {
  std::vector<glm::vec3> p;
  for (int y = 4; y >= -2; --y) p.push_back({4, static_cast<float>(y), 0});
  return MakeWorm(p, {-1, 0, 0});
}
game::LevelFileWorm WormB() {
  return MakeWorm({{2, 3, 0}, {2, 4, 0}, {2, 5, 0}}, {0, -1, 0});
}

TEST_F(PuzzleTest, BlockedWormStaysWhereTheLevelStaysSolvable) {
  CountEvents();
  Level* level = LoadLevel(File("Lvl_Stay", {WormA(), WormC()}));
  Worm* a = level->GetWormAt(0);
  a->OnClick();
  EXPECT_FALSE(a->IsUnblocked());
  // C's head turns off its body, which lengthens it a little: its spheres sit
  // a hair off the grid.
  EXPECT_NEAR(a->RayHit().distance, 3.0f, 0.05f);
  ASSERT_TRUE(FramesUntil([&] { return counts.bumped == 1 && !a->IsMoving(); }));
  EXPECT_FALSE(a->IsMovingBack());
  EXPECT_NEAR(a->HeadDistance(), 4.0f + a->RayHit().distance, 0.05f);
  EXPECT_NEAR(level->StateData().wormDistances[0], a->HeadDistance(), 1e-4f);
  EXPECT_EQ(level->currentUpdatingWormCount, 0);
  // Its spheres stay at the stop point.
  EXPECT_NEAR(a->GetCollider()->Colliders().back()->center.x, a->RayHit().distance, 1e-2f);
  // The level plays out from there.
  level->GetWormAt(1)->OnClick();
  ASSERT_TRUE(FramesUntil([&] { return level->GetWormAt(1)->IsReleased(); }));
  engine::Physics::SyncTransforms();
  a->OnClick();
  EXPECT_TRUE(a->IsUnblocked());
  EXPECT_TRUE(FramesUntil([&] { return counts.completed == 1; }));
}

TEST_F(PuzzleTest, BlockedWormCrawlsBackWhenStayingWouldBeUnsolvable) {
  CountEvents();
  Level* level = LoadLevel(File("Lvl_Back", {WormA(), WormB(), WormC()}));
  Worm* a = level->GetWormAt(0);
  a->OnClick();
  ASSERT_FALSE(a->IsUnblocked());
  ASSERT_TRUE(FramesUntil([&] { return counts.bumped == 1; }));
  EXPECT_TRUE(a->IsMovingBack());
  ASSERT_TRUE(FramesUntil([&] { return !a->IsMoving(); }));
  EXPECT_NEAR(a->HeadDistance(), a->Length(), 0.05f);
  EXPECT_EQ(level->StateData().wormDistances[0], 0.0f);
  EXPECT_NEAR(a->GetCollider()->Colliders().back()->center.x, 0.0f, 1e-2f);
  EXPECT_EQ(level->MovedCount(), 1);
  // Nothing is stuck: B, then C, then A leave.
  engine::Physics::SyncTransforms();
  for (int i : {1, 2, 0}) {
    Worm* w = level->GetWormAt(i);
    w->OnClick();
    EXPECT_TRUE(w->IsUnblocked()) << "worm " << i;
    ASSERT_TRUE(FramesUntil([&] { return w->IsReleased(); }));
    engine::Physics::SyncTransforms();
  }
  EXPECT_TRUE(FramesUntil([&] { return counts.completed == 1; }));
}

TEST_F(PuzzleTest, TapIsRefusedWhileAnotherWormsTestHoldsItsSpheres) {
  CountEvents();
  Level* level = LoadLevel(File("Lvl_Guard", {WormA(), WormC()}));
  level->currentUpdatingWormCount = 1;
  level->GetWormAt(1)->OnClick();  // free, but refused before anything counts
  EXPECT_EQ(counts.clicked, 0);
  EXPECT_EQ(level->MovedCount(), 0);
  EXPECT_EQ(level->CurrentWormCount(), 2);
  level->currentUpdatingWormCount = 0;
  level->GetWormAt(1)->OnClick();
  EXPECT_EQ(counts.clicked, 1);
  EXPECT_TRUE(FramesUntil([&] { return counts.released == 1; }));
}

TEST_F(PuzzleTest, TwoBlockedTapsInOneFrameTestOneAfterTheOther) {
  Level* level = LoadLevel(File("Lvl_Same", {WormA(), WormB(), WormC()}));
  int most = 0;
  Worm* a = level->GetWormAt(0);
  Worm* c = level->GetWormAt(2);
  a->OnClick();
  c->OnClick();
  for (int i = 0; i < 240; ++i) {
    most = std::max(most, level->currentUpdatingWormCount);
    Frames(1);
  }
  EXPECT_LE(most, 1);
  EXPECT_EQ(level->currentUpdatingWormCount, 0);
  EXPECT_FALSE(a->IsMoving());
  EXPECT_FALSE(c->IsMoving());
}

TEST_F(PuzzleTest, DeactivatedDuringItsTestTheWormLetsTheCountGo) {
  Level* level = LoadLevel(File("Lvl_Torn", {WormA(), WormC()}));
  Worm* a = level->GetWormAt(0);
  a->OnClick();
  engine.Tick();  // at the end of the frame the test begins and waits for a physics step
  ASSERT_EQ(level->currentUpdatingWormCount, 1);
  a->gameObject().SetActive(false);
  EXPECT_EQ(level->currentUpdatingWormCount, 0);
  Frames(2);
  EXPECT_EQ(level->currentUpdatingWormCount, 0);
}

TEST_F(PuzzleTest, ShortBlockedMoveBumpsWithoutMoving) {
  CountEvents();
  // B's tail touches A's tip: nothing to crawl.
  Level* level = LoadLevel(File("Lvl_Touch", {Straight({0, 0, 0}, {1, 0, 0}, 3),
                                              MakeWorm({{1, 1, 0}, {1, 0, 0}}, {0, 1, 0})}));
  Worm* a = level->GetWormAt(0);
  a->OnClick();
  ASSERT_FALSE(a->IsUnblocked());
  EXPECT_LE(a->RayHit().distance, Worm::MOVE_THRESHOLD);
  ASSERT_TRUE(FramesUntil([&] { return counts.bumped == 1 && !a->IsMoving(); }));
  EXPECT_EQ(counts.moved, 0);
  EXPECT_NEAR(a->HeadDistance(), a->Length(), 0.05f);
}

TEST_F(PuzzleTest, ReleasingTwiceOnlyMarksItUnblocked) {
  CountEvents();
  Level* level = LoadLevel(File("Lvl_Twice", {Straight({0, 0, 0}, {0, 1, 0}, 2)}));
  Worm* w = level->GetWormAt(0);
  w->Release();
  w->Release();
  EXPECT_EQ(counts.released, 1);
  EXPECT_TRUE(w->IsUnblocked());
}

TEST_F(PuzzleTest, MaxDistanceFollowsTheLevelSize) {
  Worm::SetMaxDistance(20.0f);
  EXPECT_FLOAT_EQ(Worm::MaxDistance(), 50.0f);
  Worm::SetMaxDistance(80.0f);
  EXPECT_FLOAT_EQ(Worm::MaxDistance(), 100.0f);
}

}  // namespace
}  // namespace puzzletest

namespace puzzletest {
namespace {

TEST_F(PuzzleTest, ClipResamplesTheBodyForAPickUp) {
  game::Level* level = LoadLevel(File("Lvl_Clip2", {Straight({0, 0, 0}, {0, 1, 0}, 4)}));
  game::Worm* w = level->GetWormAt(0);
  const float length = w->Length();
  w->Clip();
  EXPECT_EQ(w->PointCount(), 8);
  EXPECT_EQ(w->Points().size(), 8u);
  EXPECT_FALSE(w->GetCollider()->IsEnabled());
  EXPECT_NEAR(w->Length(), length, 0.05f);
  EXPECT_FLOAT_EQ(w->HeadDistance(), w->Length());
  EXPECT_TRUE(logs.Contains("##Worm: Worm_0 clipped: 8"));
}

TEST_F(PuzzleTest, FreedKingWormCrawlsThreeAndIsReleasedBeforeItHides) {
  CountEvents();
  game::LevelFile file =
      File("Lvl_King", {Straight({0, 0, 0}, {0, 1, 0}, 3), Straight({4, 0, 0}, {0, 1, 0}, 3)});
  file.worms[0].forceColor = "gold";
  file.isChallengeLevel = true;
  file.maxMoveCount = 2;
  game::ChallengeLevelData hunt(game::ChallengeLevelType::KingWorm, 3, 11);
  game::Level* level = LoadLevel(file, &hunt);
  ASSERT_EQ(level->KingWorms().size(), 1u);
  game::Worm* king = level->KingWorms().front().get();
  EXPECT_EQ(king, level->GetWormAt(0));
  EXPECT_TRUE(king->IsForceColorSet());
  EXPECT_EQ(level->CurrentWormCount(), 2);  // the stage's own count
  king->Tag(game::WormTags::KingWorm);
  const float start = king->HeadDistance();
  king->OnClick();
  ASSERT_TRUE(FramesUntil([&] { return !king->gameObject().activeSelf(); }));
  EXPECT_NEAR(king->HeadDistance() - start, 3.0f, 0.05f);
  EXPECT_TRUE(king->IsReleased());
  EXPECT_EQ(counts.released, 1);
  EXPECT_EQ(counts.completed, 0);  // the mode decides
}

}  // namespace
}  // namespace puzzletest
