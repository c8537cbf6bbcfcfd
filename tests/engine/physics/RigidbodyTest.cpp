#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

class RigidbodyTest : public physicstest::PhysicsScene {
 protected:
  Rigidbody* Body(const glm::vec3& position) {
    GameObject* go = GameObject::Create("body");
    go->transform().SetPosition(position);
    return go->AddComponent<Rigidbody>();
  }
  static void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
  }
};

TEST_F(RigidbodyTest, FallsUnderGravity) {
  Rigidbody* b = Body({0, 0, 0});
  for (int i = 0; i < 50; ++i) Step();
  // Semi-implicit Euler: v_n = n g dt, y_n = g dt^2 n (n + 1) / 2.
  EXPECT_NEAR(b->velocity.y, -9.81f, 1e-3f);
  EXPECT_NEAR(b->transform().position().y, -9.81f * 0.0004f * 1275.0f, 1e-3f);

  Physics::SetGravity({0, 0, 0});
  glm::vec3 v = b->velocity;
  Step();
  ExpectNear(b->velocity, v);
}

TEST_F(RigidbodyTest, KinematicAndResting) {
  Rigidbody* k = Body({1, 2, 3});
  k->isKinematic = true;
  k->velocity = {5, 0, 0};
  k->AddForce({100, 0, 0}, ForceMode::Impulse);
  Step();
  ExpectNear(k->transform().position(), {1, 2, 3});

  Rigidbody* r = Body({0, 0, 0});
  r->useGravity = false;
  uint64_t stamp = r->transform().changeStamp();
  Step();
  EXPECT_EQ(r->transform().changeStamp(), stamp) << "a body at rest does not touch its transform";
}

TEST_F(RigidbodyTest, ForceModesAndDrag) {
  Rigidbody* b = Body({0, 0, 0});
  b->useGravity = false;
  b->mass = 2.0f;
  b->AddForce({4, 0, 0}, ForceMode::Impulse);
  ExpectNear(b->velocity, {2, 0, 0});
  b->AddForce({0, 3, 0}, ForceMode::VelocityChange);
  ExpectNear(b->velocity, {2, 3, 0});
  b->AddForce({0, 0, 100}, ForceMode::Force);        // 100 / 2 * 0.02 = 1
  b->AddForce({0, 0, 50}, ForceMode::Acceleration);  // 50 * 0.02 = 1
  ExpectNear(b->velocity, {2, 3, 0});                // forces act at the step
  Step();
  ExpectNear(b->velocity, {2, 3, 2});
  ExpectNear(b->transform().position(), glm::vec3(2, 3, 2) * 0.02f);
  Step();
  ExpectNear(b->velocity, {2, 3, 2});  // used up by one step

  b->drag = 1.0f;
  Step();
  ExpectNear(b->velocity, glm::vec3(2, 3, 2) / 1.02f);
}

TEST_F(RigidbodyTest, ExplosionFallsOffAndLifts) {
  Rigidbody* b = Body({2, 0, 0});
  b->useGravity = false;
  b->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
  ExpectNear(b->velocity, {5, 0, 0});  // half way out: half the push

  b->velocity = {};
  b->AddExplosionForce(10.0f, {0, 0, 0}, 1.5f, 0.0f, ForceMode::VelocityChange);
  ExpectNear(b->velocity, {0, 0, 0});  // out of reach

  b->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 1.0f, ForceMode::VelocityChange);
  ExpectNear(b->velocity, glm::normalize(glm::vec3(2, 1, 0)) * 5.0f);

  b->velocity = {};
  b->mass = 0.5f;
  b->AddExplosionForce(10.0f, {0, 0, 0}, 0.0f);  // no falloff; a force over one step
  Step();
  ExpectNear(b->velocity, {10.0f / 0.5f * 0.02f, 0, 0});
}

TEST_F(RigidbodyTest, BodyMovesItsColliderForQueries) {
  SphereCollider* c = Sphere("ball", {0, 0, 10}, 0.5f);
  Rigidbody* b = c->gameObject().AddComponent<Rigidbody>();
  b->useGravity = false;
  b->velocity = {0, 50, 0};
  Step();  // registered and moved one unit up in the same step
  float d = 0;
  EXPECT_EQ(
      NearestName({0, 1, 0}, {0, 0, 1}, Physics::kInfinity, kAllLayers, QueryTriggers::Collide, &d),
      "ball");
  EXPECT_NEAR(d, 9.5f, 1e-4f);
}

}  // namespace

namespace {

TEST_F(RigidbodyTest, AnExplosionCanAddSpinThatTurnsTheBodyAndDragSlows) {
  Rigidbody* b = Body({2, 0, 0});
  b->useGravity = false;
  b->angularDrag = 0.0f;
  // Half way out: half the spin, about the axis that tumbles it away over the top.
  b->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange, 6.0f);
  ExpectNear(b->velocity, {5, 0, 0});
  ExpectNear(b->angularVelocity, {0, 0, -3});
  b->velocity = {};
  Step();
  // 3 rad/s over 0.02 s about -z: the top leans towards +x, away from the blast.
  glm::vec3 up = b->transform().rotation() * glm::vec3(0, 1, 0);
  EXPECT_NEAR(std::atan2(up.x, up.y), 0.06f, 1e-4f);

  Rigidbody* still = Body({2, 0, 5});
  still->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange, 6.0f);
  ExpectNear(still->angularVelocity, {0, 0, 0});  // out of reach: nothing
  Rigidbody* plain = Body({0, 2, 0});
  plain->useGravity = false;
  plain->AddExplosionForce(10.0f, {0, 0, 0}, 4.0f, 0.0f, ForceMode::VelocityChange);
  ExpectNear(plain->angularVelocity, {0, 0, 0});  // the old call adds no spin
  const glm::quat before = plain->transform().rotation();
  Step();
  EXPECT_EQ(plain->transform().rotation(), before);

  b->angularDrag = 1.0f;
  Step();
  ExpectNear(b->angularVelocity, glm::vec3(0, 0, -3) / 1.02f);
  b->AddTorque({0, 0, NAN});  // ignored
  ExpectNear(b->angularVelocity, glm::vec3(0, 0, -3) / 1.02f);
}

}  // namespace
