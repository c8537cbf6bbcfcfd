/*
 * Steps simulated frames to check delayed actions, the pointer query, some geometry helpers and
 * scripted object moves. The frames advance by a fixed sixtieth of a second, so durations
 * translate directly into frame counts: a move of one second is half done after thirty frames.
 * Where an end is awaited, the tests step a few frames more than needed, so rounding in the summed
 * time does not decide the result. Delays are tied to a host component and moves to the object
 * they carry.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/tween/AnimationCurve.h"
#include "game/core/MoveObject.h"
#include "game/core/MoveObjectCurve.h"
#include "game/core/Utils.h"
#include "tests/game/core/FrameTestFixture.h"

using namespace game;

namespace {

class UtilsTest : public gametest::FrameTest {
 protected:
  // The query is process-wide and its lambda refers to locals of a test, so it has to be removed
  // before another test can call it.
  ~UtilsTest() override { engine::Input::SetPointerOverUIQuery(nullptr); }
  engine::Component* host = engine::GameObject::Create("Host")->AddComponent<engine::Component>();
  int runs = 0;
  std::function<void()> count = [this] { ++runs; };
};

TEST_F(UtilsTest, FrameDelays) {
  Utils::DelayedAction(host, 0, count);
  EXPECT_EQ(runs, 1);  // inside the call
  Utils::DelayedAction(host, 1, count);
  EXPECT_EQ(runs, 1);
  Frames(1);
  EXPECT_EQ(runs, 2);
  Utils::DelayedAction(host, 1, nullptr);  // a missing action is skipped
  Frames(1);
}

TEST_F(UtilsTest, SecondDelaysNeverRunInsideTheCall) {
  // The type of the number picks the overload: the integer 0 counts frames and runs at once, while
  // 0.0f counts seconds and waits for the next frame.
  Utils::DelayedAction(host, 0.0f, count);
  EXPECT_EQ(runs, 0);
  Frames(1);
  EXPECT_EQ(runs, 1);
  Utils::DelayedAction(host, 0.5, count);
  // Half a second is 30 frames: 20 are too few, and 15 more make 35, which is past the end.
  Frames(20);
  EXPECT_EQ(runs, 1);
  Frames(15);
  EXPECT_EQ(runs, 2);
}

TEST_F(UtilsTest, ADelayEndsUnrunWithItsHost) {
  Utils::DelayedAction(host, 2, count);
  // The action is due after two frames, but its host is gone at the end of the first, so it must
  // not run.
  engine::Destroy(&host->gameObject());
  Frames(3);
  EXPECT_EQ(runs, 0);
}

TEST_F(UtilsTest, PointerAnswerIsAskedOncePerFrame) {
  bool over = true;
  std::vector<int> askedFor;
  engine::Input::SetPointerOverUIQuery([&](int finger) {
    askedFor.push_back(finger);
    return over;
  });
  Frames(1);
  EXPECT_FALSE(Utils::IsPointerOverUI());  // no touch down: the interface is not asked
  EXPECT_TRUE(askedFor.empty());

  engine::InputModule::Push(engine::InputEvent::PointerDown(3, {10, 10}));
  Frames(1);
  EXPECT_TRUE(Utils::IsPointerOverUI());
  // The second read must return the answer remembered for this frame, so the query has still been
  // asked once, for finger 3. The next frame asks again and gets the new answer.
  over = false;  // changes between two reads of one frame
  EXPECT_TRUE(Utils::IsPointerOverUI());
  EXPECT_EQ(askedFor, std::vector<int>{3});
  Frames(1);
  EXPECT_FALSE(Utils::IsPointerOverUI());
  EXPECT_EQ(askedFor.size(), 2u);
}

TEST_F(UtilsTest, Geometry) {
  const glm::quat quarter = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0));
  // The offset from the pivot is (1, 0, 0). A quarter turn about the y axis makes it (0, 0, -1),
  // and adding the pivot back gives (1, 0, -1).
  const glm::vec3 p = Utils::RotatePointAroundPivot({2, 0, 0}, {1, 0, 0}, quarter);
  EXPECT_NEAR(p.x, 1.0f, 1e-5f);
  EXPECT_NEAR(p.z, -1.0f, 1e-5f);
  EXPECT_NEAR(Utils::GetCamHorizontalAngle(60.0f, 1.0f), 60.0f, 1e-3f);
  // Twice the arctangent of tan(45 degrees) times the aspect of 0.5, which is 2 * 26.565 = 53.13
  // degrees. With an aspect of 1 both angles are equal.
  EXPECT_NEAR(Utils::GetCamHorizontalAngle(90.0f, 0.5f), 53.1301f, 1e-3f);
  EXPECT_EQ(Utils::GetCamHorizontalAngle(), 0.0f);  // no main camera
  // The size argument is measured from the centre, so (1, 2, 3) puts the first corner at (-1, -2,
  // -3). The quaternion takes w first and means no rotation.
  const auto lines = Utils::DebugCubeLines({0, 0, 0}, {1, 2, 3}, glm::quat(1, 0, 0, 0));
  EXPECT_EQ(lines[0].first, glm::vec3(-1, -2, -3));
  EXPECT_EQ(lines[0].second, glm::vec3(-1, 2, -3));
  EXPECT_EQ(lines[7].second, lines[0].first);  // the bottom face closes
}

class MoveObjectTest : public gametest::FrameTest {
 protected:
  engine::GameObject* go = engine::GameObject::Create("Mover");
};

// No time passes between start and end here, so progress cannot come from dividing by the
// duration. The object must still land exactly on its target and report that it is done.
TEST_F(MoveObjectTest, AZeroDurationMoveEndsOnItsFirstStepAtTheCurvesEnd) {
  int done = 0;
  MoveObjectCurve::LocalMoveSceneObject(go->transform(), {4, 0, 0}, 0.0f, 0.0f,
                                        engine::AnimationCurve::Linear(0, 0, 1, 1),
                                        [&] { ++done; });
  Frames(1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(go->transform().localPosition(), glm::vec3(4, 0, 0));
  EXPECT_FALSE(go->GetComponent<MoveObject>()->IsMoving());
}

TEST_F(MoveObjectTest, TheArcBowsTowardsNegativeXAndOnlyTheLastCallbackRuns) {
  int first = 0, second = 0;
  const auto linear = engine::AnimationCurve::Linear(0, 0, 1, 1);
  MoveObjectCurve::LocalMoveSceneObject(go->transform(), {0, 2, 0}, 1.0f, 1.0f, linear,
                                        [&] { ++first; });
  // A second move on the same object takes over the existing component instead of adding another,
  // and the first move's callback is dropped without being run.
  MoveObjectCurve::LocalMoveSceneObject(go->transform(), {0, 2, 0}, 1.0f, 1.0f, linear,
                                        [&] { ++second; });
  EXPECT_EQ(go->GetComponents<MoveObject>().size(), 1u);
  Frames(30);  // half way: a = 0.5 puts the object half way to the control point
  // The values fit a quadratic curve with its control point at (-1, 1, 0): x is 0.5 * -1 = -0.5,
  // and y is 0.5 * 1 + 0.25 * 2 = 1.
  EXPECT_NEAR(go->transform().localPosition().x, -0.5f, 1e-3f);
  EXPECT_NEAR(go->transform().localPosition().y, 1.0f, 1e-3f);
  Frames(31);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_NEAR(go->transform().localPosition().y, 2.0f, 1e-5f);
}

TEST_F(MoveObjectTest, AnOvershootingCurveCarriesTheObjectPastTheTargetAndBack) {
  // The curve peaks at 1.5 half way through and comes back to 1, so with a target of 10 the object
  // gets to about 15 before it returns. Progress above 1 must not be cut off.
  engine::AnimationCurve overshoot({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  MoveObjectCurve::LocalMoveSceneObject(go->transform(), {10, 0, 0}, 0.0f, 1.0f, overshoot,
                                        nullptr);
  float furthest = 0.0f;
  for (int i = 0; i < 65; ++i) {
    Frames(1);
    furthest = std::max(furthest, go->transform().localPosition().x);
  }
  EXPECT_GT(furthest, 10.5f);
  EXPECT_NEAR(go->transform().localPosition().x, 10.0f, 1e-4f);
}

TEST_F(MoveObjectTest, AWorldMoveWithoutACurveGoesStraight) {
  go->transform().SetPosition({1, 1, 1});
  int done = 0;
  MoveObjectCurve::MoveSceneObject(go->transform(), {3, 1, 1}, 0.0f, 0.5f, [&] { ++done; });
  // The move takes half a second, or 30 frames. After 15 of them x is half way from 1 to 3, and
  // the next 20 run past the end.
  Frames(15);
  EXPECT_NEAR(go->transform().position().x, 2.0f, 1e-3f);
  Frames(20);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(go->transform().position(), glm::vec3(3, 1, 1));
}

}  // namespace
