// Moving spheres against the scenery and each other.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

// Builds scenes from boxes, which get a collider but no Rigidbody and so stay put as scenery, and
// from balls, which get both and are moved by Step.
class ContactTest : public physicstest::PhysicsScene {
 protected:
  void Box(const glm::vec3& center, const glm::vec3& size) {
    auto* b = GameObject::Create("wall")->AddComponent<BoxCollider>();
    b->size = size;
    b->transform().SetPosition(center);
  }
  // An open box: a floor with its top at y 0 and walls inside |x|, |z| < 2, 3 high.
  void Jar() {
    // The walls are 0.5 thick and centred at 2.25, which puts their inner faces at 2; the floor is
    // 1 thick and centred at -0.5, which puts its top at 0.
    Box({0, -0.5f, 0}, {5, 1, 5});
    Box({2.25f, 1.5f, 0}, {0.5f, 3, 5});
    Box({-2.25f, 1.5f, 0}, {0.5f, 3, 5});
    Box({0, 1.5f, 2.25f}, {5, 3, 0.5f});
    Box({0, 1.5f, -2.25f}, {5, 3, 0.5f});
  }
  Rigidbody* Ball(const glm::vec3& at, const glm::vec3& velocity, float bounciness) {
    // The radius of 0.5 underlies the numbers in the tests: a resting ball has its centre at y
    // 0.5, and two touching balls are 1 apart.
    SphereCollider* c = Sphere("ball", at, 0.5f);
    auto* b = c->gameObject().AddComponent<Rigidbody>();
    b->velocity = velocity;
    b->bounciness = bounciness;
    return b;
  }
  // A centre can come no nearer to a wall than the radius, 2 - 0.5 = 1.5, with 0.02 allowed for
  // slight overlap. Height has no upper limit here, so callers check that themselves.
  static bool InJar(const glm::vec3& p) {
    return std::abs(p.x) <= 1.5f + 0.02f && std::abs(p.z) <= 1.5f + 0.02f && p.y >= 0.5f - 0.02f;
  }
};

TEST_F(ContactTest, ABallDroppedInABoxComesToRestInside) {
  Jar();
  Rigidbody* b = Ball({0.7f, 3.8f, 0.3f}, {1.2f, 0, 0.8f}, 0.6f);  // thrown in over the rim
  float highestBounce = 0.0f;
  bool landed = false;
  for (int i = 0; i < 300; ++i) {
    Step();
    glm::vec3 p = b->transform().position();
    // Above the rim the ball may be anywhere, but below it must be inside. Checking at each step
    // catches a pass through a wall when it happens, not just at the end.
    ASSERT_TRUE(InJar(p) || p.y > 3.0f)
        << "step " << i << " at " << p.x << " " << p.y << " " << p.z;
    // Heights count once the centre has first dropped below 0.6, so the fall from 3.8 is not taken
    // for a bounce.
    if (landed) highestBounce = std::max(highestBounce, p.y);
    landed = landed || p.y < 0.6f;
  }
  glm::vec3 p = b->transform().position();
  EXPECT_NEAR(p.y, 0.5f, 0.02f) << "resting on the floor";
  EXPECT_LT(glm::length(b->velocity), 0.05f) << "and still";
  EXPECT_GT(highestBounce, 1.0f) << "it bounced on the way";
  EXPECT_LT(highestBounce, 4.0f);
}

TEST_F(ContactTest, BallsTumbleInAJarWithoutPassingThroughEachOther) {
  Jar();
  std::vector<Rigidbody*> balls;
  // Three layers of four, at heights 3.0, 4.1 and 5.2, with varied but fixed speeds so that runs
  // repeat. The first two balls start 0.6 apart in x and 0.4 in z, about 0.72 in all and less than
  // a diameter, so overlapping balls must also be pushed apart.
  for (int i = 0; i < 12; ++i)
    balls.push_back(
        Ball({-1.0f + 0.6f * static_cast<float>(i % 4), 3.0f + 1.1f * static_cast<float>(i / 4),
              0.4f * static_cast<float>(i % 3) - 0.4f},
             {static_cast<float>(i % 5) - 2.0f, 0, static_cast<float>(i % 3) - 1.0f}, 0.3f));
  for (int i = 0; i < 400; ++i) Step();
  for (size_t i = 0; i < balls.size(); ++i) {
    glm::vec3 p = balls[i]->transform().position();
    EXPECT_TRUE(InJar(p)) << "ball " << i << " at " << p.x << " " << p.y << " " << p.z;
    EXPECT_LT(p.y, 3.0f) << "fell in";
    // Starting at i + 1 takes each pair once. Touching centres are 1 apart, so 0.95 tolerates a
    // little squeeze in the pile but not one ball sinking into another.
    for (size_t j = i + 1; j < balls.size(); ++j)
      EXPECT_GT(glm::distance(p, balls[j]->transform().position()), 0.95f)
          << "balls " << i << " and " << j;
  }
}

TEST_F(ContactTest, ABallOnATiltedMeshSlidesWithoutFrictionAndHoldsWithIt) {
  // One big quad, facing up, tilted 20 degrees about z so that it falls away towards +x.
  const std::vector<glm::vec3> v = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, -20}, {20, 0, 20}};
  // Both triangles are wound so that their normals point along +y before the tilt.
  const std::vector<uint32_t> idx = {0, 1, 2, 2, 1, 3};
  GameObject* plane = GameObject::Create("plane");
  plane->transform().SetRotation(glm::angleAxis(glm::radians(-20.0f), glm::vec3(0, 0, 1)));
  plane->AddComponent<MeshCollider>()->SetTriangles(v, idx);
  const glm::vec3 n = plane->transform().rotation() * glm::vec3(0, 1, 0);
  for (float friction : {0.0f, 0.5f}) {
    SCOPED_TRACE(friction);
    // Gives friction 0 the lane at z -5 and friction 0.5 the lane at z 5.
    const float z = friction * 20.0f - 5.0f;
    // One radius out along the normal, so the ball starts just touching and no drop disturbs the
    // measurement.
    const glm::vec3 start = n * 0.5f + glm::vec3(0, 0, z);
    Rigidbody* b = Ball(start, {}, 0.0f);
    b->friction = friction;
    for (int i = 0; i < 50; ++i) Step();
    glm::vec3 p = b->transform().position();
    // The plane passes through the origin, so this dot product is the height of the centre above
    // the surface, whichever way the ball slides.
    EXPECT_NEAR(glm::dot(p, n), 0.5f, 0.02f) << "on the surface, not through it";
    if (friction == 0.0f)
      EXPECT_GT(p.x - start.x, 1.0f) << "slid down";
    else
      EXPECT_NEAR(glm::distance(p, start), 0.0f, 0.005f) << "held (tan 20 degrees < 0.5)";
    Destroy(&b->gameObject());
  }
}

TEST_F(ContactTest, EqualBallsHeadOnSwapTheirSpeedsWhenFullyBouncy) {
  // Without gravity, the contact alone can change the speeds.
  Physics::SetGravity({0, 0, 0});
  struct Case {
    float bounciness;
    float leftAfter, rightAfter;
  };
  float z = 0.0f;
  // The balls are alike and meet with opposite speeds, so total momentum is zero. Fully bouncy,
  // they trade 2 and -2; with no bounce both must stop.
  for (const Case& k : {Case{1.0f, -2.0f, 2.0f}, Case{0.0f, 0.0f, 0.0f}}) {
    SCOPED_TRACE(k.bounciness);
    // A fresh lane keeps the second pair well away from where the first one met.
    z += 10.0f;
    Rigidbody* left = Ball({-2, 0, z}, {2, 0, 0}, k.bounciness);
    Rigidbody* right = Ball({2, 0, z}, {-2, 0, 0}, k.bounciness);
    left->friction = right->friction = 0.0f;
    // The centres start 4 apart and touch at 1, a gap of 3 closing at speed 4, so they meet after
    // 0.75 seconds, and the steps have to run beyond that.
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_NEAR(left->velocity.x, k.leftAfter, 1e-3f);
    EXPECT_NEAR(right->velocity.x, k.rightAfter, 1e-3f);
    // The distance must not fall below one diameter, so a pair that stopped has to rest side by
    // side and not overlapped.
    EXPECT_GE(glm::distance(left->transform().position(), right->transform().position()),
              1.0f - 1e-3f);
    Destroy(&left->gameObject());
    Destroy(&right->gameObject());
    Step();
  }
}

}  // namespace
