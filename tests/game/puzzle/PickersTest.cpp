// The pickable worm and its pickers: the node chain hung from the middle, the
// level's bookkeeping on pick-up, the hand's and the bird's trips.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/Screen.h"
#include "engine/physics/VerletChain.h"
#include "engine/spline/SplineNode.h"
#include "engine/tween/Animator.h"
#include "game/puzzle/PickableWorm.h"
#include "game/puzzle/WormPicker.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

// Sets up a portrait screen and a tagged main camera 30 units in front of the worms. The hand and
// the bird are created under that camera, and the in-view checks depend on its position, field of
// view and the screen size, so changing these moves the frames the tests count.
class PickersTest : public PuzzleTest {
 protected:
  PickersTest() {
    engine::Screen::SetSize(540, 960);
    cameraObject = engine::GameObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -30});
    camera = cameraObject->AddComponent<engine::Camera>();
  }

  // Worm 1 (4 points) is blocked by worm 0, which is free.
  game::Level* Pair() {
    return LoadLevel(
        File("Lvl_Pick", {Straight({1, 0, 0}, {1, 0, 0}, 3), Straight({0, 5, 0}, {0, -1, 0}, 4)}));
  }
  // The component is added to a worm that is already in the level, and Initialize has to follow
  // before its nodes, chain or hold transform are used.
  game::PickableWorm* MakePickable(game::Worm& worm) {
    auto* p = worm.gameObject().AddComponent<game::PickableWorm>();
    p->Initialize(worm);
    return p;
  }
  game::WormPickHand* Hand() {
    return game::WormPickHand::Create(cameraObject->transform(), game::HandPickerTuning{});
  }

  engine::GameObject* cameraObject = nullptr;
  engine::Camera* camera = nullptr;
};

// The parent in the transform tree, which is how the tests read the order in which the nodes hang.
engine::Transform* ParentOf(const game::PickableWorm& p, int i) {
  return p.nodes[static_cast<size_t>(i)]->transform().parent();
}

// Nodes 0, 1 and 2 each hang from the next higher one and 7, 6 and 5 from the next lower, so both
// halves lead to the middle pair 3 and 4. These two sit directly under the holder and are the
// chain's roots. Moving the holder therefore carries the whole worm by its middle.
TEST_F(PickersTest, FourPointsBecomeEightNodesHungFromTheTwoInTheMiddle) {
  game::Level* level = Pair();
  game::Worm* worm = level->GetWormAt(1);
  ASSERT_EQ(worm->PointCount(), 4);
  game::PickableWorm* p = MakePickable(*worm);
  ASSERT_EQ(p->nodes.size(), 8u);
  // The worm itself is resampled to match, from 4 points to 8, one for each node.
  EXPECT_EQ(worm->PointCount(), 8);
  engine::Transform* holder = p->HoldTransform();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->gameObject().name(), worm->gameObject().name() + "_nodes");
  for (int j : {0, 1, 2}) EXPECT_EQ(ParentOf(*p, j), &p->nodes[j + 1]->transform()) << j;
  for (int j : {7, 6, 5}) EXPECT_EQ(ParentOf(*p, j), &p->nodes[j - 1]->transform()) << j;
  EXPECT_EQ(ParentOf(*p, 3), holder);
  EXPECT_EQ(ParentOf(*p, 4), holder);
  EXPECT_EQ(p->chain->roots.size(), 2u);
  // The holder is the middle of the body and the chain is as long as it.
  EXPECT_NEAR(glm::distance(p->PickUpPosition(), worm->GetNormalizedPosition(0.5f)), 0.0f, 0.05f);
  EXPECT_NEAR(
      glm::distance(p->nodes[0]->transform().position(), p->nodes[7]->transform().position()),
      worm->Length(), 0.05f);
}

// Worm 0 leaves by a normal click, which costs the one move and brings the count from 2 to 1.
// Picking the blocked worm then takes it to 0 and raises the second released event, while the
// moved count stays at 1.
TEST_F(PickersTest, PickingTheLastBlockedWormCountsItGoneOnceAndCompletesTheLevel) {
  game::Level* level = Pair();
  CountEvents();
  level->GetWormAt(0)->OnClick();
  ASSERT_TRUE(FramesUntil([&] { return counts.released == 1; }));
  ASSERT_EQ(level->CurrentWormCount(), 1);
  game::Worm* blocked = level->GetWormAt(1);
  ASSERT_FALSE(blocked->IsUnblocked());
  game::PickableWorm* p = MakePickable(*blocked);
  engine::GameObject* hold = engine::GameObject::Create("Hold");
  p->PickedUp(hold->transform());
  EXPECT_EQ(level->CurrentWormCount(), 0);
  EXPECT_EQ(counts.released, 2) << "one released event for the pick";
  EXPECT_EQ(level->MovedCount(), 1) << "a pick costs no move";
  ASSERT_TRUE(FramesUntil([&] { return counts.completed == 1; }, 10));
  // The worm's holder is reparented to the transform given to PickedUp, so from here on it goes
  // wherever the picker goes.
  EXPECT_EQ(p->HoldTransform()->parent(), &hold->transform());
}

// A click on a free worm takes it off the count at once, before it has left the level. Picking it
// up in that state must not subtract again: the count would fall from 1 to 0 and complete the
// level with worm 1 still in it.
TEST_F(PickersTest, AWormATapFoundFreeIsCountedOnceWhenPicked) {
  game::Level* level = Pair();
  CountEvents();
  game::Worm* free = level->GetWormAt(0);
  free->OnClick();
  Frames(2);
  ASSERT_TRUE(free->IsUnblocked());
  ASSERT_EQ(level->CurrentWormCount(), 1);
  game::PickableWorm* p = MakePickable(*free);
  p->PickedUp(engine::GameObject::Create("Hold")->transform());
  Frames(5);
  EXPECT_EQ(level->CurrentWormCount(), 1) << "not counted a second time";
  EXPECT_EQ(counts.completed, 0);
}

// Steps the chain directly, outside the frame loop, for 10000 / 60 or about 167 simulated seconds,
// enough for a slow drift or blow-up of the solver to show.
TEST_F(PickersTest, TheChainHangsBelowItsRootsAndStaysFinite) {
  game::Level* level = Pair();
  game::Worm* worm = level->GetWormAt(1);
  game::PickableWorm* p = MakePickable(*worm);
  p->PickedUp(engine::GameObject::Create("Hold")->transform());
  engine::VerletChain* chain = p->chain.get();
  float rootY = 0.0f, restY = 0.0f;
  for (int step = 0; step < 10000; ++step) chain->Step(1.0f / 60.0f);
  int roots = 0, others = 0;
  for (const auto& particle : chain->Particles()) {
    const glm::vec3 at = particle.transform->position();
    ASSERT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
    // A negative parent index marks a root. Of the 8 nodes 2 are roots, and the other 6 are free
    // to fall.
    if (particle.parent < 0) {
      rootY += at.y;
      ++roots;
    } else {
      restY += at.y;
      ++others;
    }
  }
  ASSERT_EQ(roots, 2);
  ASSERT_EQ(others, 6);
  // Compares mean heights, so single nodes may swing as long as the ends together hang at least
  // 0.3 below the roots.
  EXPECT_LT(restY / others, rootY / roots - 0.3f) << "the ends hang down";
  // The curve follows the nodes once the frame is over.
  Frames(1);
  // The worm's points are in its local space and the nodes are compared in world space, hence the
  // transform.
  const glm::vec3 tail = worm->transform().TransformPoint(worm->Points()[0].position);
  EXPECT_NEAR(glm::distance(tail, p->nodes[0]->transform().position()), 0.0f, 1e-3f);
}

// Up to 15 units the hand keeps one speed, reference / minDuration = 5 / 0.4 = 12.5 units a
// second, so 1 unit takes 0.08 s and 12 units 0.96 s. At 15 units that reaches the longest time of
// 1.2 s. Beyond it the speed grows with the distance instead: 40 units are flown at about 33.3,
// again in 1.2 s. The shortest time is thus no lower limit for near worms.
TEST(HandSpeed, NearWormsAtTheReferenceSpeedFarOnesInExactlyTheLongestTime) {
  const float minDuration = 0.4f, maxDuration = 1.2f, reference = 5.0f;
  struct Case {
    float d;
    float seconds;
  };
  const Case cases[] = {{1.0f, 0.08f}, {4.9f, 0.392f}, {5.0f, 0.4f},  {12.0f, 0.96f},
                        {15.0f, 1.2f}, {40.0f, 1.2f},  {400.0f, 1.2f}};
  for (const Case& c : cases) {
    const float s = game::WormPickHand::TravelSpeed(c.d, minDuration, maxDuration, reference);
    EXPECT_NEAR(c.d / s, c.seconds, 1e-4f) << c.d;
    EXPECT_LE(c.d / s, maxDuration + 1e-4f);
  }
}

// Walks through the hand's trip by frame counts at 60 frames a second: rise, short wait, flight to
// the worm, pick and carrying off. Changing a duration in the default tuning shifts these counts.
TEST_F(PickersTest, TheHandRisesWaitsTakesTheWormAndIsGoneOutOfView) {
  game::Level* level = Pair();
  game::Worm* worm = level->GetWormAt(1);
  game::WormPickHand* hand = Hand();
  // The hand destroys itself at the end. This reference turns false then, while the raw pointer
  // would dangle.
  engine::Ref<game::WormPickHand> alive(hand);
  EXPECT_FALSE(hand->model->activeSelf()) << "hidden at rest until activated";
  hand->Activate();
  game::PickableWorm* p = MakePickable(*worm);
  hand->PickWorm(p, nullptr);
  // The rise takes 1 s, then 0.1 s more before the hand leaves its place.
  Frames(60);
  // At frame 60 the hand is still a child of the camera. The rise and the wait together take 1.1 s
  // or 66 frames, so by frame 68 it has been detached and moves in world space.
  EXPECT_EQ(hand->transform().parent(), &cameraObject->transform());
  Frames(8);
  EXPECT_EQ(hand->transform().parent(), nullptr);
  auto* animator = hand->animator.get();
  // The animator's pick flag marks the arrival; the worm is released later, when the hand closes
  // on it.
  ASSERT_TRUE(FramesUntil([&] { return animator->GetBool(game::WormPickHand::AnimPickID); }, 120));
  EXPECT_LT(glm::distance(hand->transform().position(), p->PickUpPosition()), 0.11f);
  EXPECT_FALSE(worm->IsReleased());
  // The 0.7 s are 42 frames, so the worm is still unreleased after 40 and released after 43.
  Frames(40);
  EXPECT_FALSE(worm->IsReleased()) << "the pick waits 0.7 s";
  Frames(3);
  EXPECT_TRUE(worm->IsReleased());
  EXPECT_EQ(hand->HoldingWorm(), p);
  // Carried off towards the camera's lower left, and destroyed once out of view.
  int framesOutOfView = 0;
  // The lambda looks at the reference first, because the hand may have been destroyed during the
  // frame just run.
  ASSERT_TRUE(FramesUntil(
      [&] {
        if (alive && !alive->IsInView()) ++framesOutOfView;
        return !alive;
      },
      240));
  EXPECT_EQ(framesOutOfView, 1) << "gone in the first frame that begins out of view";
  EXPECT_FALSE(worm->gameObject().activeSelf()) << "the worm is hidden with it";
}

// The hand has two ways to end its trip, leaving the view or running out of time. The very wide
// field of view rules out the first, so what ends it here is the limit of 3 s or 180 frames: still
// carrying after 170, gone within 20 more.
TEST_F(PickersTest, TheMoveAwayEndsAfterThreeSecondsWhileTheHandStaysInView) {
  game::Level* level = Pair();
  game::Worm* worm = level->GetWormAt(1);
  camera->fieldOfView = 175.0f;  // so wide that nothing leaves it
  game::WormPickHand* hand = Hand();
  engine::Ref<game::WormPickHand> alive(hand);
  hand->Activate();
  game::PickableWorm* p = MakePickable(*worm);
  hand->PickWorm(p, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return worm->IsReleased(); }, 300));
  Frames(170);
  ASSERT_TRUE(alive) << "still carrying";
  EXPECT_TRUE(alive->IsInView());
  ASSERT_TRUE(FramesUntil([&] { return !alive; }, 20));
  EXPECT_FALSE(worm->gameObject().activeSelf());
}

// The bird starts left of its resting place, which shows in the smaller local x halfway through
// the fly-in. The 0.5 s are 30 frames, checked at 15 and 32.
TEST_F(PickersTest, TheBirdFliesInFetchesTheWormAndGoesOffRight) {
  game::Level* level = Pair();
  game::Worm* worm = level->GetWormAt(1);
  game::Bird* bird = game::Bird::Create(cameraObject->transform(), game::BirdPickerTuning{});
  bird->Activate();
  Frames(15);
  EXPECT_FALSE(bird->IsAtActivePosition());
  EXPECT_LT(bird->transform().localPosition().x, bird->ScreenPos().x);
  Frames(17);
  ASSERT_TRUE(bird->IsAtActivePosition()) << "0.5 s fly-in";
  EXPECT_NEAR(glm::distance(bird->transform().localPosition(), bird->ScreenPos()), 0.0f, 1e-3f);
  game::PickableWorm* p = MakePickable(*worm);
  bird->PickWorm(p, nullptr);
  ASSERT_TRUE(FramesUntil([&] { return worm->IsReleased(); }, 600));
  EXPECT_EQ(p->HoldTransform()->parent(), &bird->WormHoldTf());
  // Unlike the hand, the bird is switched off and not destroyed, so its raw pointer can still be
  // read here.
  ASSERT_TRUE(FramesUntil([&] { return !bird->gameObject().activeSelf(); }, 600));
  EXPECT_FALSE(worm->gameObject().activeSelf());
}

}  // namespace
}  // namespace puzzletest
