#pragma once
// A sphere on its object's layer, solid or trigger. It takes part in queries while it is enabled
// and its object is active; a newly enabled or moved collider is seen from the next physics
// step on (see PhysicsWorld.h). Disabling it takes it out of queries at once.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class SphereCollider final : public Component {
 public:
  SphereCollider() = default;
  // A copy (Instantiate) has the same shape and registers on its own.
  SphereCollider(const SphereCollider& o)
      : Component(o), center(o.center), radius(o.radius), isTrigger(o.isTrigger) {}
  ~SphereCollider() override;

  glm::vec3 center{0.0f};  // in the object's local space
  float radius = 0.5f;     // scaled by the largest axis of the object's lossy scale
  bool isTrigger = false;

  // The sphere in the world as the transform stands now (queries may still see the pose of the
  // last physics step).
  glm::vec3 worldCenter() const;
  float worldRadius() const;
  // The body on this object or the nearest ancestor that has one, else null.
  Rigidbody* attachedRigidbody() const;
  // Registered with the physics world (enabled, active, not yet destroyed).
  bool inWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  uint32_t proxy_ = 0xffffffffu;
};

}  // namespace engine
