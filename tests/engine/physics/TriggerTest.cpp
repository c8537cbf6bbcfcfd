/*
 * Moves, disables, destroys and reparents a ball around a trigger zone and compares the ordered
 * lines that a listener on each side writes down. New overlaps are looked for during Step, so a
 * test places its spheres first and then steps; a collider that is disabled reports its exit at
 * once. The fixture's starting state is a ball with a body outside a zone without one, and each
 * test changes that before stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/ITriggerListener.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

class TriggerLog : public Component, public ITriggerListener {
 public:
  void OnTriggerEnter(SphereCollider& other) override {
    // The line is written before the callback runs. A callback that disables the other collider
    // causes an exit inside this call, and the log must still read enter, then exit.
    log.push_back("enter " + other.gameObject().name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(SphereCollider& other) override {
    log.push_back("exit " + other.gameObject().name());
  }
  std::vector<std::string> log;
  std::function<void(SphereCollider&)> onEnter;
};

using Log = std::vector<std::string>;

class TriggerTest : public physicstest::PhysicsScene {
 protected:
  // A trigger zone at the origin and a ball with a body.
  void SetUp() override {
    zone = Sphere("Zone", {0, 0, 0}, 1.0f, 0, true);
    zoneLog = zone->gameObject().AddComponent<TriggerLog>();
    ball = Sphere("Ball", {0, 0, -5}, 0.5f);
    ballLog = ball->gameObject().AddComponent<TriggerLog>();
    body = ball->gameObject().AddComponent<Rigidbody>();
    // Without gravity the ball keeps to the z axis, so its distance from the zone depends on its
    // velocity alone.
    body->useGravity = false;
  }
  SphereCollider* zone = nullptr;
  SphereCollider* ball = nullptr;
  TriggerLog* zoneLog = nullptr;
  TriggerLog* ballLog = nullptr;
  Rigidbody* body = nullptr;
};

TEST_F(TriggerTest, PassingThroughEntersAndExitsOnceOnBothSides) {
  body->velocity = {0, 0, 5};
  int enteredAt = -1;
  // At 0.1 per step, 100 steps carry the ball from z = -5 to about 5, well past 1.5 where the
  // overlap ends, so the exit falls inside the loop.
  for (int step = 0; step < 100; ++step) {
    Step();
    if (enteredAt < 0 && !zoneLog->log.empty()) enteredAt = step;
  }
  EXPECT_EQ(zoneLog->log, (Log{"enter Ball", "exit Ball"}));
  EXPECT_EQ(ballLog->log, (Log{"enter Zone", "exit Zone"}));
  // Overlap starts once the centres are nearer than 1.5: z > -1.5 after 0.1 s * 35 steps.
  EXPECT_EQ(enteredAt, 35);
}

TEST_F(TriggerTest, NoBodyOrNoTriggerMeansNoPair) {
  DestroyImmediate(body);
  ball->transform().SetPosition({0, 0, 0.5f});
  Step();
  Step();
  EXPECT_TRUE(zoneLog->log.empty()) << "neither side has a body";

  // Kinematic, so that contacts leave the two solid spheres where they are.
  ball->gameObject().AddComponent<Rigidbody>()->isKinematic = true;
  zone->isTrigger = false;
  Step();
  EXPECT_TRUE(zoneLog->log.empty()) << "two solid spheres";
  // Nothing moves here; the flag alone turns an existing overlap into a trigger pair.
  zone->isTrigger = true;
  Step();
  EXPECT_EQ(zoneLog->log, (Log{"enter Ball"}));
}

TEST_F(TriggerTest, LeavingTheWorldExitsAtOnce) {
  ball->transform().SetPosition({0, 0, 0.5f});
  Step();
  ASSERT_EQ(zoneLog->log, (Log{"enter Ball"}));

  ball->SetEnabled(false);
  EXPECT_EQ(zoneLog->log, (Log{"enter Ball", "exit Ball"})) << "before any step";
  EXPECT_EQ(ballLog->log, (Log{"enter Zone"})) << "the one leaving hears nothing";
  Step();
  // The exit was already delivered by the disabling, so the step must not report it a second time.
  EXPECT_EQ(zoneLog->log.size(), 2u);

  ball->SetEnabled(true);
  Step();
  EXPECT_EQ(zoneLog->log, (Log{"enter Ball", "exit Ball", "enter Ball"}));
  // From here on only zoneLog may be read, because ballLog goes away with the ball's object.
  Destroy(&ball->gameObject());
  Step();
  EXPECT_EQ(zoneLog->log, (Log{"enter Ball", "exit Ball", "enter Ball", "exit Ball"}));
}

TEST_F(TriggerTest, ListenersMayDisableOrDestroyDuringDelivery) {
  // Zone registered first, so it hears the enter first and switches the ball off at once.
  zoneLog->onEnter = [](SphereCollider& other) { other.SetEnabled(false); };
  ball->transform().SetPosition({0, 0, 0.5f});
  Step();
  EXPECT_EQ(zoneLog->log, (Log{"enter Ball", "exit Ball"}));
  EXPECT_TRUE(ballLog->log.empty()) << "gone before its turn";

  zoneLog->log.clear();
  zoneLog->onEnter = [](SphereCollider& other) { Destroy(&other.gameObject()); };
  // The callback was replaced first; with the old one still in place this enter would disable the
  // ball again instead of destroying it.
  ball->SetEnabled(true);
  Step();
  EXPECT_EQ(zoneLog->log, (Log{"enter Ball", "exit Ball"}));
}

TEST_F(TriggerTest, ChildColliderOfABodyMakesPairs) {
  DestroyImmediate(body);
  GameObject* carrier = GameObject::Create("Carrier");
  carrier->AddComponent<Rigidbody>()->isKinematic = true;
  // Parented before the carrier moves, the ball keeps its offset of -5 along z, which gives 5.5 -
  // 5 = 0.5, well within the 1.5 at which the two overlap.
  ball->transform().SetParent(&carrier->transform());
  carrier->transform().SetPosition({0, 0, 5.5f});  // the ball lands at z 0.5
  Step();
  EXPECT_EQ(zoneLog->log, (Log{"enter Ball"}));
  EXPECT_EQ(ball->attachedRigidbody(), carrier->GetComponent<Rigidbody>());
}

}  // namespace
