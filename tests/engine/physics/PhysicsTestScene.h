#pragma once
// A small fixture for the physics tests: an engine with a fixed frame and helpers to place
// spheres and run physics steps.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace physicstest {

class PhysicsScene : public ::testing::Test {
 protected:
  engine::SphereCollider* Sphere(const std::string& name, const glm::vec3& position, float radius,
                                 int layer = 0, bool trigger = false) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->SetLayer(layer);
    go->transform().SetPosition(position);
    auto* c = go->AddComponent<engine::SphereCollider>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  // One frame long enough for exactly one physics step.
  void Step() { engine.Tick(0.02); }

  // Name of the nearest hit's object, or "" for a miss.
  static std::string NearestName(const glm::vec3& origin, const glm::vec3& dir,
                                 float maxDistance = engine::Physics::kInfinity,
                                 uint32_t mask = engine::kAllLayers,
                                 engine::QueryTriggers triggers = engine::QueryTriggers::Collide,
                                 float* distance = nullptr) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, dir, hit, maxDistance, mask, triggers)) return "";
    if (distance) *distance = hit.distance;
    return hit.collider->gameObject().name();
  }

  engine::Engine engine{engine::EngineConfig{1.0 / 60.0}};
};

}  // namespace physicstest
