#pragma once
// A simple moving body: velocity, gravity, linear drag, forces. At every physics step a body that
// is not kinematic integrates its velocity and moves its transform (semi-implicit Euler). There is
// no collision response between bodies and no rotation: the game only needs falling, flying and
// pushed pieces, and bodies to make trigger pairs (see PhysicsWorld.h).
#include <cstddef>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class PhysicsWorld;

class Rigidbody final : public Component {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& o)
      : Component(o),
        velocity(o.velocity),
        useGravity(o.useGravity),
        isKinematic(o.isKinematic),
        mass(o.mass),
        drag(o.drag) {}
  ~Rigidbody() override;

  glm::vec3 velocity{0.0f};
  bool useGravity = true;
  // Moved only by its transform; forces and gravity are ignored.
  bool isKinematic = false;
  float mass = 1.0f;
  float drag = 0.0f;  // per second: v *= 1 / (1 + drag * dt) each step

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  // The usual explosion: a push away from `explosionPosition` of `explosionForce`, falling off
  // linearly to nothing at `explosionRadius` (measured to the body's position; a radius of 0
  // means no falloff). The direction is taken from a point `upwardsModifier` below the
  // explosion, which lifts bodies. With ForceMode::Force (the default, as usual) the push acts
  // over the next step, so the velocity changes by force * falloff / mass * fixedDeltaTime; use
  // ForceMode::VelocityChange to set the velocity change directly.
  void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                         float explosionRadius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Integrate(float dt, const glm::vec3& gravity);

  glm::vec3 pendingAcceleration_{0.0f};  // from Force/Acceleration, used up at the next step
  PhysicsWorld* world_ = nullptr;
  size_t index_ = 0;
};

}  // namespace engine
