/*
 * Checks the next-island camera zoom and the walking controller, first as plain formulas and then
 * as components in a running engine. Frames last a sixtieth of a second, so the frame counts stand
 * for times.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "game/meta/islands/IslandExtras.h"
#include "tests/game/meta/IslandFixture.h"

using game::MoveController;
using game::UIAnimation;
using islandtest::IslandTest;

namespace {

TEST(UIAnimation, TheZoomRunsFromSixtyFiveToExactlySixty) {
  // The view narrows by 5 degrees over t from 0 to 1, so 0.5 gives 62.5. A t of 1.03, as a last
  // frame may overshoot, must still give 60.
  const struct {
    float t, fov;
  } cases[] = {{0.0f, 65.0f}, {0.5f, 62.5f}, {1.0f, 60.0f}, {1.03f, 60.0f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(UIAnimation::ZoomFieldOfView(c.t), c.fov) << c.t;
}

TEST_F(IslandTest, TheNextIslandAnimationLeavesTheCameraAtSixtyDegrees) {
  engine.world().BeginBuild();
  auto* cam = engine::GameObject::Create("Cam")->AddComponent<engine::Camera>();
  // Starting at 40 shows that the zoom sets its own opening angle: a reading above 60 could not
  // come from the camera's old value.
  cam->fieldOfView = 40.0f;
  auto* anim = engine::GameObject::Create("Anim")->AddComponent<UIAnimation>();
  anim->camera = cam;
  anim->ShootButton = engine::GameObject::Create("Shoot");
  anim->NextIslandButton = engine::GameObject::Create("Next");
  engine::GameObject::Create("Base", &anim->NextIslandButton->transform());
  engine::GameObject::Create("Badge", &anim->NextIslandButton->transform());
  anim->NextIslandButton->SetActive(false);
  engine.world().EndBuild();
  Frames(1);
  anim->NextIslandAnimation();
  Frames(30);
  EXPECT_GT(cam->fieldOfView, 60.0f) << "zooming";
  EXPECT_TRUE(anim->NextIslandButton->activeSelf());
  Frames(120);
  EXPECT_FLOAT_EQ(cam->fieldOfView, 60.0f);
}

TEST(MoveController, AJumpOfTwoStartsAtAboutSixPointTwoSix) {
  // The speed follows from v * v = 2 * g * h: the square root of 2 * 9.81 * 2 is about 6.264.
  // Gravity is passed as a negative number.
  EXPECT_NEAR(MoveController::JumpVelocity(2.0f, -9.81f), 6.264f, 0.001f);
}

TEST_F(IslandTest, StandingOnTheGroundTheFallStartsAgainFromMinusTwo) {
  engine.world().BeginBuild();
  auto* floor = engine::GameObject::Create("Floor");
  floor->AddComponent<engine::BoxCollider>()->size = {20.0f, 1.0f, 20.0f};
  auto* walker = engine::GameObject::Create("Walker");
  walker->transform().SetPosition({0.0f, 1.6f, 0.0f});
  walker->AddComponent<engine::CharacterController>();
  auto* move = walker->AddComponent<MoveController>();
  engine.world().EndBuild();
  Frames(2);
  const float dt = 1.0f / 60.0f;
  // Two seconds of steps without input let the walker drop and settle, since the reset to -2 needs
  // it grounded.
  for (int i = 0; i < 120; ++i) move->Step(dt, 0.0f, 0.0f, false, false);
  ASSERT_TRUE(walker->GetComponent<engine::CharacterController>()->isGrounded());
  move->Step(dt, 0.0f, 0.0f, false, false);
  EXPECT_NEAR(move->Velocity().y, -2.0f + -9.81f * dt, 1e-4f);
  move->Step(dt, 0.0f, 0.0f, true, false);
  // One step of gravity is about 0.16, far above the tolerance, so the jump speed must be set
  // after gravity is applied.
  EXPECT_NEAR(move->Velocity().y, 6.264f, 0.001f) << "the jump, for the next frame";
}

}  // namespace
