// The verlet chain: roots follow their transforms, the rest hang at their
// lengths under the force.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/VerletChain.h"

using namespace engine;

namespace {

TEST(VerletChain, AHorizontalChainSagsKeepsItsLengthsAndFollowsItsRoot) {
  Engine engine{EngineConfig{1.0 / 60.0}};
  GameObject* holder = GameObject::Create("Holder");
  GameObject* root = GameObject::Create("Root", &holder->transform());
  Transform* parent = &root->transform();
  // Each node hangs under the one before it, one unit along x, so the chain starts as a straight
  // level line: the root and four nodes make the five particles expected below.
  for (int i = 1; i <= 4; ++i) {
    GameObject* n = GameObject::Create("N", parent);
    n->transform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    parent = &n->transform();
  }
  auto* chain = holder->AddComponent<VerletChain>();
  chain->roots.emplace_back(root);
  chain->force = {0.0f, -0.1f, 0.0f};
  engine.RunFrames(600);
  const auto& p = chain->Particles();
  ASSERT_EQ(p.size(), 5u);
  for (size_t i = 1; i < p.size(); ++i) {
    EXPECT_NEAR(glm::distance(p[i].transform->position(), p[i - 1].transform->position()), 1.0f,
                1e-3f);
    EXPECT_LT(p[i].transform->position().y, p[i - 1].transform->position().y) << i;
  }
  // Four links of length 1 can reach at most 4 below the root, so with the root at 5 the last node
  // ends near 1 or higher. Had it stayed behind, it would still hang below 0.
  root->transform().SetPosition({0.0f, 5.0f, 0.0f});
  engine.RunFrames(600);
  EXPECT_GT(p[4].transform->position().y, 0.0f) << "the chain came along";
}

}  // namespace
