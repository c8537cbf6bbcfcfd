// Framing, zoom, pan and the camera's view tests in the real "Main" scene.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputModule.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/puzzle/CameraController.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/NavigationController.h"
#include "game/puzzle/PuzzleSeams.h"
#include "game/puzzle/Worm.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using game::NavigationController;
using H = GameHarness;

// The worms lie in different rows and point away from each other, so neither blocks the other and
// both can be released by a tap.
game::LevelFile TwoFreeWorms() {
  return H::MakeLevel("Level_Camera", {H::StraightWorm({4, 2, 0}, {1, 0, 0}, 4),
                                       H::StraightWorm({-4, -3, 0}, {-1, 0, 0}, 4)});
}

// Boots the two-worm level and runs two more frames before taking the pointers. They belong to the
// running game, so they are good only while the harness member lives.
class CameraNavigation : public ::testing::Test {
 protected:
  CameraNavigation() : game({.levels = std::vector{TwoFreeWorms()}}) {}
  void SetUp() override {
    ASSERT_TRUE(game.RunUntilPlaying());
    game.RunFrames(2);
    level = game.CurrentLevel();
    nav = NavigationController::Instance();
    ASSERT_NE(nav, nullptr);
    camera = game.MainCamera();
  }
  glm::vec3 CameraPosition() const { return camera->transform().position(); }

  GameHarness game;
  game::Level* level = nullptr;
  NavigationController* nav = nullptr;
  engine::Camera* camera = nullptr;
};

// The distance is the half size plus the offset, divided by the tangent of the half angle. At 60
// degrees and aspect 0.5 the tall box needs 4 / 0.577 = 6.93 vertically against 3.46 horizontally,
// so 6.93 wins. The wide box needs (4 + 1) / 0.289 = 17.3 horizontally.
TEST(CameraFit, TheFitDistanceIsTheLargerOfTheVerticalAndTheHorizontalFit) {
  GameHarness game({.levels = std::vector{TwoFreeWorms()}});
  auto* camera = engine::GameObject::Create("Probe")->AddComponent<engine::Camera>();
  camera->fieldOfView = 60.0f;
  camera->SetAspect(0.5f);
  const float tanV = std::tan(glm::radians(30.0f));
  const engine::Bounds tall({0, 0, 0}, {2, 8, 2});
  EXPECT_NEAR(game::CameraController::GetFitDistance(*camera, tall, {0, 0}), 4.0f / tanV, 1e-4f);
  const engine::Bounds wide({0, 0, 0}, {8, 2, 2});
  EXPECT_NEAR(game::CameraController::GetFitDistance(*camera, wide, {1, 0}), 5.0f / (tanV * 0.5f),
              1e-4f);
  // A fill below 1 leaves that share of the view around the box; one out of
  // range counts as the whole view.
  const struct {
    // A fill of 0.8 moves the camera back from 6.93 to 8.66. NaN is listed because it fails every
    // ordered comparison, so a plain range check can let it slip through.
    float fill;
    float distance;
  } fills[] = {{0.8f, 4.0f / (tanV * 0.8f)}, {1.0f, 4.0f / tanV}, {0.0f, 4.0f / tanV},
               {-0.5f, 4.0f / tanV},         {1.5f, 4.0f / tanV}, {NAN, 4.0f / tanV}};
  for (const auto& c : fills)
    EXPECT_NEAR(game::CameraController::GetFitDistance(*camera, tall, {0, 0}, c.fill), c.distance,
                1e-4f)
        << c.fill;
}

TEST_F(CameraNavigation, AtLoadTheCameraFramesTheWormsInPlace) {
  // Every drawn point, half a unit around, shows within the fill share of
  // the view; the nearest to the edge touches it.
  const std::vector<glm::vec3> drawn = NavigationController::DrawnPoints(*level);
  ASSERT_FALSE(drawn.empty());
  const glm::vec3 eye = CameraPosition();
  // Scaling the tangent by the fill share narrows the view to the part the worms may use; the
  // horizontal tangent follows from the aspect.
  const float tanV = std::tan(glm::radians(camera->fieldOfView) * 0.5f) * nav->fitFill;
  const float tanH = tanV * camera->aspect();
  float tightest = 0.0f;
  for (const glm::vec3& p : drawn) {
    // The camera looks along +z. Depth is taken to the near side of the half unit around the
    // point, where perspective makes it look largest.
    const float depth = p.z - 0.5f - eye.z;
    // A share of 1 means the point touches the edge of the allowed area. The offset is added on
    // both sides because the distance to the centre is taken as an absolute value.
    const float share =
        std::max((std::abs(p.x - eye.x) + 0.5f + nav->fitOffset.x) / (tanH * depth),
                 (std::abs(p.y - eye.y) + 0.5f + nav->fitOffset.y) / (tanV * depth));
    EXPECT_LE(share, 1.0f + 1e-4f);
    tightest = std::max(tightest, share);
  }
  // An upper bound alone would also pass with the camera much too far away; the tightest point has
  // to reach the edge.
  EXPECT_NEAR(tightest, 1.0f, 1e-3f);
  EXPECT_FLOAT_EQ(nav->CurrentDistance(), nav->MinZ() - eye.z);
  EXPECT_GE(nav->MaxDistance(), nav->CurrentDistance());
  auto* cameras = game::CameraController::Instance();
  for (const auto& worm : level->Worms()) {
    EXPECT_TRUE(cameras->IsPointInView(worm->HeadPositionWorld()));
    EXPECT_TRUE(cameras->IsPointInView(worm->WorldPositionAtWormDistance(0.0f)));
  }
  EXPECT_FALSE(cameras->IsPointInView(CameraPosition() + glm::vec3(500, 0, 100)));
}

// Zoom input changes the distance at once and is clamped, while the camera itself follows over the
// next frames. The target z is MinZ minus the distance, so a smaller distance means a larger z.
TEST_F(CameraNavigation, ZoomStopsAtTheLimitsAndTheCameraGlidesThere) {
  nav->AddZoomInput(1e4f);
  EXPECT_FLOAT_EQ(nav->CurrentDistance(), nav->minDistance);
  EXPECT_FLOAT_EQ(nav->TargetPosition().z, nav->MinZ() - nav->minDistance);
  ASSERT_TRUE(game.RunUntil([&] { return !nav->IsUpdated(); }, 120));
  EXPECT_NEAR(CameraPosition().z, nav->TargetPosition().z, 0.1f);
  nav->AddZoomInput(-1e4f);
  EXPECT_FLOAT_EQ(nav->CurrentDistance(), nav->MaxDistance());
}

TEST_F(CameraNavigation, ZoomedAllTheWayOutTheLevelShowsWholeHoweverItIsTurned) {
  nav->AddZoomInput(-1e4f);
  ASSERT_TRUE(game.RunUntil([&] { return !nav->IsUpdated(); }, 600));
  // The glide ends near its target, not exactly on it. Putting the camera there keeps that
  // remainder from pushing a corner out of view.
  camera->transform().SetPosition(nav->TargetPosition());
  const engine::Bounds box = level->Bound();
  // The largest half size makes a cube that covers the box about its centre, so the check does not
  // depend on which side of the level is longest.
  const float m = std::max({box.extents().x, box.extents().y, box.extents().z});
  auto* cameras = game::CameraController::Instance();
  // The turns push corners further sideways: m unturned, about 1.41 m at 45 degrees about y, and
  // about 1.69 m when the tilt about x is applied first, as the right-hand factor of the product.
  const glm::quat turns[] = {glm::quat(1, 0, 0, 0),
                             glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)),
                             glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)) *
                                 glm::angleAxis(glm::radians(35.3f), glm::vec3(1, 0, 0))};
  for (const glm::quat& turn : turns)
    for (int corner = 0; corner < 8; ++corner) {
      // The three low bits of the index pick the signs: corner 5 is binary 101 and gives (m, -m,
      // m).
      const glm::vec3 c((corner & 1) ? m : -m, (corner & 2) ? m : -m, (corner & 4) ? m : -m);
      EXPECT_TRUE(cameras->IsPointInView(box.center() + turn * c)) << corner;
    }
}

// The room for panning depends on the zoom: none at the far limit, and at the near limit MaxOffset
// to each side of the default position. The oversized pan goes right and down, so it checks one
// positive and one negative limit.
TEST_F(CameraNavigation, PanningOpensUpOnlyAsTheCameraZoomsIn) {
  nav->AddZoomInput(-1e4f);
  const glm::vec3 before = nav->TargetPosition();
  nav->AddPanInput({300, 200, 0});
  EXPECT_FLOAT_EQ(nav->TargetPosition().x, before.x);
  EXPECT_FLOAT_EQ(nav->TargetPosition().y, before.y);
  nav->AddZoomInput(1e4f);
  nav->AddPanInput({5000, -5000, 0});
  EXPECT_NEAR(nav->TargetPosition().x, nav->DefaultPos().x + nav->MaxOffset().x, 1e-3f);
  EXPECT_NEAR(nav->TargetPosition().y, nav->DefaultPos().y - nav->MaxOffset().y, 1e-3f);
  EXPECT_GT(nav->MaxOffset().x, 0.0f);
}

TEST_F(CameraNavigation, ANearestDistanceBeyondTheFitIsLoweredAndPanningIsOff) {
  nav->fitOffset = {0.0f, 0.0f};
  nav->minDistance = 1000.0f;
  // Raising the event by hand makes the controller frame the level again with the changed fields.
  // Nearest and farthest distance then coincide, which leaves no zoom range and so no room to pan.
  game::EventHub::Instance()->OnLevelLoaded.InvokeEvent(level);
  EXPECT_FLOAT_EQ(nav->minDistance, nav->MaxDistance());
  EXPECT_EQ(nav->MaxOffset(), glm::vec2(0.0f));
  const glm::vec3 before = nav->TargetPosition();
  nav->AddPanInput({300, 200, 0});
  EXPECT_EQ(nav->TargetPosition(), before);
}

// The state check has to come before the event as well as before the movement: a paused game must
// not tell pan listeners about input it ignores.
TEST_F(CameraNavigation, NoZoomOrPanIsTakenOutsidePlaying) {
  const float distance = nav->CurrentDistance();
  int pans = 0;
  auto sub = nav->OnPanInput.Subscribe([&](const glm::vec3&) { ++pans; });
  game::GameManager::ChangeState(game::GameState::Paused);
  nav->AddZoomInput(5.0f);
  nav->AddPanInput({10, 0, 0});
  EXPECT_FLOAT_EQ(nav->CurrentDistance(), distance);
  EXPECT_EQ(pans, 0);
}

TEST_F(CameraNavigation, AfterEachReleaseThePivotMovesToTheWormsLeft) {
  game::Worm& first = *level->GetWormAt(0);
  game::Worm& second = *level->GetWormAt(1);
  ASSERT_TRUE(game.TapWorm(first));
  ASSERT_TRUE(game.RunUntil([&] { return first.IsReleased(); }, 120));
  // The expected box starts as a unit box at the level root, not empty, so the root keeps pulling
  // on the centre while a worm is left. The pivot and the camera's default position must both
  // follow this centre.
  engine::Bounds box(level->transform()->position(), glm::vec3(1.0f));
  box.Encapsulate(second.HeadPositionWorld());
  box.Encapsulate(second.WorldPositionAtWormDistance(0.0f));
  EXPECT_LT(glm::distance(level->Pivot(), box.center()), 1e-4f);
  EXPECT_EQ(nav->DefaultPos(), box.center());
  ASSERT_TRUE(game.TapWorm(second));
  ASSERT_TRUE(game.RunUntil([&] { return second.IsReleased(); }, 120));
  // Nothing left: a box of size 1 at the level root.
  EXPECT_LT(glm::distance(level->Pivot(), level->transform()->position()), 1e-4f);
}

TEST_F(CameraNavigation, TwoFingersMovingTogetherPanAndSpreadingThemZooms) {
  std::vector<glm::vec3> pans;
  auto sub = nav->OnPanInput.Subscribe([&](const glm::vec3& d) { pans.push_back(d); });
  engine::InputModule::Push(engine::InputEvent::PointerDown(0, {200, 300}));
  engine::InputModule::Push(engine::InputEvent::PointerDown(1, {340, 300}));
  game.RunFrames(1);
  // A drift of 2 px a frame is below the threshold.
  engine::InputModule::Push(engine::InputEvent::PointerMove(0, {202, 300}));
  engine::InputModule::Push(engine::InputEvent::PointerMove(1, {342, 300}));
  game.RunFrames(1);
  EXPECT_TRUE(pans.empty());
  // Both fingers move 30 px from where the ignored drift left them. The pan is -30, not -32, so
  // movement below the threshold is not saved up.
  engine::InputModule::Push(engine::InputEvent::PointerMove(0, {232, 300}));
  engine::InputModule::Push(engine::InputEvent::PointerMove(1, {372, 300}));
  game.RunFrames(1);
  ASSERT_EQ(pans.size(), 1u);
  EXPECT_EQ(pans[0], glm::vec3(-30, 0, 0));
  const float distance = nav->CurrentDistance();
  // The fingers move 20 px apart each way: the gap grows from 140 to 180 px while the midpoint
  // stays at 302, so this counts as zoom and adds no pan.
  engine::InputModule::Push(engine::InputEvent::PointerMove(0, {212, 300}));
  engine::InputModule::Push(engine::InputEvent::PointerMove(1, {392, 300}));
  game.RunFrames(1);
  EXPECT_EQ(pans.size(), 1u);
  EXPECT_LT(nav->CurrentDistance(), distance);
}

// Two wheel steps shorten the distance by twice zoomSense. In the drag only the frame with the 50
// px move reports a pan; the press and the release, which do not move the pointer, add none.
TEST_F(CameraNavigation, TheWheelZoomsAndARightDragPans) {
  const float distance = nav->CurrentDistance();
  engine::InputModule::Push(engine::InputEvent::Wheel({0, 2}));
  game.RunFrames(1);
  EXPECT_NEAR(nav->CurrentDistance(), distance - 2.0f * nav->zoomSense, 1e-4f);
  std::vector<glm::vec3> pans;
  auto sub = nav->OnPanInput.Subscribe([&](const glm::vec3& d) { pans.push_back(d); });
  engine::InputModule::Push(engine::InputEvent::PointerDown(0, {200, 300}, engine::kRightButton));
  game.RunFrames(1);
  engine::InputModule::Push(engine::InputEvent::PointerMove(0, {250, 300}));
  game.RunFrames(1);
  engine::InputModule::Push(engine::InputEvent::PointerUp(0, {250, 300}, engine::kRightButton));
  game.RunFrames(1);
  ASSERT_EQ(pans.size(), 1u);
  // Against the pointer: the level follows it.
  EXPECT_EQ(pans[0], glm::vec3(-50, 0, 0));
}

// Halfway through a linear one-second glide of 2 units, 1 unit is left. The zoom given meanwhile
// must not bend that path; once the glide is over, the smoothing takes the camera on to the new
// target.
TEST_F(CameraNavigation, TheHintGlideTweensTheCameraAndHoldsOffTheSmoothing) {
  const glm::vec3 target = CameraPosition() + glm::vec3(0, 0, 2);
  ASSERT_TRUE(game::PuzzleSeams::Get().moveCameraTo);
  game::PuzzleSeams::Get().moveCameraTo(target, 1.0f, engine::Ease::Linear);
  EXPECT_TRUE(nav->IsBusy());
  nav->AddZoomInput(1e4f);  // changes the target, which waits for the glide
  game.RunSeconds(0.5);
  EXPECT_NEAR(CameraPosition().z, target.z - 1.0f, 0.1f);
  game.RunSeconds(0.6);
  EXPECT_FALSE(nav->IsBusy());
  ASSERT_TRUE(game.RunUntil([&] { return !nav->IsUpdated(); }, 120));
  EXPECT_NEAR(CameraPosition().z, nav->MinZ() - nav->minDistance, 0.1f);
}

TEST_F(CameraNavigation, TheConfettiPlaysWhenALevelIsCompleted) {
  auto* cameras = game::CameraController::Instance();
  ASSERT_NE(cameras->confetti.get(), nullptr);
  EXPECT_FALSE(cameras->confetti->isPlaying());
  ASSERT_TRUE(game.PlayCurrentLevel());
  // Either sign will do, since a system that has stopped emitting can still have live particles.
  EXPECT_TRUE(cameras->confetti->isPlaying() || cameras->confetti->particleCount() > 0);
  // Only depth along the view direction counts: the offset (0, 3, 7) gives 7, where the straight
  // distance would be 7.62.
  EXPECT_NEAR(cameras->GetDistanceToCameraPlane(CameraPosition() + glm::vec3(0, 3, 7)), 7.0f,
              1e-4f);
}

}  // namespace
}  // namespace gametest
