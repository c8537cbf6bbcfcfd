// The walking capsule against walls, steps, slopes and a height field.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsTestScene.h"

using namespace engine;

namespace {

class CharacterControllerTest : public physicstest::PhysicsScene {
 protected:
  BoxCollider* Box(const glm::vec3& center, const glm::vec3& size, float turnZ = 0.0f) {
    auto* b = GameObject::Create("box")->AddComponent<BoxCollider>();
    b->size = size;
    b->transform().SetPosition(center);
    if (turnZ != 0.0f)
      b->transform().SetRotation(glm::angleAxis(glm::radians(turnZ), glm::vec3(0, 0, 1)));
    return b;
  }
  // A capsule of radius 0.5 and height 2 standing with its feet at `feet`.
  CharacterController* Walker(const glm::vec3& feet) {
    GameObject* go = GameObject::Create("walker");
    go->transform().SetPosition(feet);
    return go->AddComponent<CharacterController>();
  }
  // A frame's walk: `step` across plus a frame of gravity, as a game would move it.
  static void Walk(CharacterController* c, const glm::vec3& step, int frames) {
    for (int i = 0; i < frames; ++i) c->Move(step + glm::vec3(0, -0.1f, 0));
  }
  glm::vec3 Feet(CharacterController* c) { return c->transform().position(); }

  void SetUp() override {
    Box({0, -0.5f, 0}, {200, 1, 200});  // the floor, its top at y 0
  }
};

TEST_F(CharacterControllerTest, AWallStopsItAndItSlidesAlong) {
  Box({0, 1, 3}, {40, 2, 1});  // a wall across z, its face at z 2.5
  CharacterController* c = Walker({0, 0, 0});
  c->Move({0, -0.1f, 0});
  ASSERT_TRUE(c->isGrounded());
  Walk(c, {0.05f, 0, 0.1f}, 60);
  EXPECT_NEAR(Feet(c).z, 2.0f, 0.02f) << "stopped a radius from the wall";
  EXPECT_NEAR(Feet(c).x, 3.0f, 0.05f) << "slid along it at the full sideways speed";
  EXPECT_NEAR(Feet(c).y, 0.0f, 0.02f);
  EXPECT_TRUE(c->isGrounded());
  EXPECT_TRUE(c->collisionFlags() & kCollidedSides);
}

TEST_F(CharacterControllerTest, StepsUpToTheOffsetAreClimbedHigherOnesAreNot) {
  struct Case {
    float height;
    bool climbed;
  };
  const Case cases[] = {{0.1f, true}, {0.25f, true}, {0.35f, false}, {0.6f, false}};
  float z = 0.0f;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.height);
    // A ledge from x 2 on, each in its own lane.
    z += 5.0f;
    Box({6, k.height * 0.5f, z}, {8, k.height, 3});
    CharacterController* c = Walker({0, 0, z});
    c->stepOffset = 0.3f;
    c->Move({0, -0.1f, 0});
    Walk(c, {0.05f, 0, 0}, 80);
    if (k.climbed) {
      EXPECT_GT(Feet(c).x, 3.5f);
      EXPECT_NEAR(Feet(c).y, k.height, 0.02f);
    } else {
      EXPECT_NEAR(Feet(c).x, 1.5f, 0.05f) << "held a radius from the ledge";
      EXPECT_NEAR(Feet(c).y, 0.0f, 0.02f);
    }
    EXPECT_TRUE(c->isGrounded());
  }
}

TEST_F(CharacterControllerTest, SlopesAboveTheLimitAreNotClimbed) {
  for (float angle : {30.0f, 60.0f}) {
    SCOPED_TRACE(angle);
    const float z = angle;  // each ramp in its own lane
    // A long plank turned about z, rising along +x from x 2.
    const float len = 10.0f, rad = glm::radians(angle);
    glm::vec3 mid(2.0f + std::cos(rad) * len * 0.5f, std::sin(rad) * len * 0.5f, z);
    // Moved down by half its thickness along its normal, so its top face starts at the floor.
    mid -= glm::vec3(-std::sin(rad), std::cos(rad), 0) * 0.25f;
    Box(mid, {len, 0.5f, 3}, angle);
    CharacterController* c = Walker({0, 0, z});
    c->slopeLimit = 45.0f;
    c->stepOffset = 0.1f;
    c->Move({0, -0.1f, 0});
    Walk(c, {0.05f, 0, 0}, 100);
    if (angle < 45.0f) {
      EXPECT_GT(Feet(c).y, 1.0f) << "walked up the gentle slope";
    } else {
      EXPECT_LT(Feet(c).y, 0.3f) << "held at the foot of the steep one";
      EXPECT_LT(Feet(c).x, 2.5f);
    }
  }
}

TEST_F(CharacterControllerTest, GroundedOnAHeightFieldAndAFallLandsThere) {
  // Gentle hills well above the floor box, which sits far below.
  std::vector<glm::vec3> v;
  std::vector<uint32_t> idx;
  const int n = 30;
  auto h = [](float x, float z) { return 5.0f + 0.5f * std::sin(x * 0.3f) * std::cos(z * 0.2f); };
  for (int zi = 0; zi <= n; ++zi)
    for (int xi = 0; xi <= n; ++xi)
      v.push_back({static_cast<float>(xi), h(static_cast<float>(xi), static_cast<float>(zi)),
                   static_cast<float>(zi)});
  auto at = [](int x, int z) { return static_cast<uint32_t>(z * (n + 1) + x); };
  for (int zi = 0; zi < n; ++zi)
    for (int xi = 0; xi < n; ++xi)
      idx.insert(idx.end(), {at(xi, zi), at(xi, zi + 1), at(xi + 1, zi), at(xi + 1, zi),
                             at(xi, zi + 1), at(xi + 1, zi + 1)});
  GameObject::Create("hills")->AddComponent<MeshCollider>()->SetTriangles(v, idx);

  CharacterController* c = Walker({10, 9, 10});
  c->Move({0, -0.1f, 0});
  EXPECT_FALSE(c->isGrounded()) << "in the air";
  float vy = 0.0f;
  for (int i = 0; i < 100 && !c->isGrounded(); ++i) {
    vy -= 9.81f * 0.02f;
    c->Move({0, vy * 0.02f, 0});
  }
  ASSERT_TRUE(c->isGrounded());
  EXPECT_TRUE(c->collisionFlags() & kCollidedBelow);
  // Resting on the hill under it: the surface there lies between the grid's corner heights.
  EXPECT_NEAR(Feet(c).y, h(10, 10), 0.1f);

  // Walking over the hills keeps it on them.
  Walk(c, {0.1f, 0, 0.05f}, 60);
  EXPECT_TRUE(c->isGrounded());
  glm::vec3 f = Feet(c);
  EXPECT_NEAR(f.x, 16.0f, 0.05f);
  EXPECT_NEAR(f.y, h(f.x, f.z), 0.15f);
}

TEST_F(CharacterControllerTest, ANonFiniteMoveIsIgnored) {
  CharacterController* c = Walker({0, 0, 0});
  c->Move({0, -0.1f, 0});
  const glm::vec3 before = Feet(c);
  for (glm::vec3 bad :
       {glm::vec3(NAN, 0, 0), glm::vec3(0, INFINITY, 0), glm::vec3(0, 0, -INFINITY)})
    c->Move(bad);
  EXPECT_EQ(Feet(c), before);
  EXPECT_TRUE(c->isGrounded());
}

}  // namespace
