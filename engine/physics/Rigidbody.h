#pragma once
// A simple moving body: velocity, gravity, linear drag, forces, and a spin (angular velocity with
// its own drag). At every physics step a body that is not kinematic integrates its velocity and
// moves and turns its transform (semi-implicit Euler). Its solid sphere colliders then meet the
// static colliders (spheres without a moving body, boxes, meshes) and other moving bodies'
// spheres: pushed out, bouncing by `bounciness`, slowed along the surface by `friction`. Spin
// comes only from what is added to it (torques, explosions); contacts leave it alone. Bodies also
// make trigger pairs (see PhysicsWorld.h).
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
        drag(o.drag),
        angularVelocity(o.angularVelocity),
        angularDrag(o.angularDrag),
        bounciness(o.bounciness),
        friction(o.friction) {}
  ~Rigidbody() override;

  glm::vec3 velocity{0.0f};
  bool useGravity = true;
  // Moved only by its transform; forces and gravity are ignored.
  bool isKinematic = false;
  float mass = 1.0f;
  float drag = 0.0f;                // per second: v *= 1 / (1 + drag * dt) each step
  glm::vec3 angularVelocity{0.0f};  // radians per second about a world axis
  float angularDrag = 0.05f;        // as drag, for the spin
  float bounciness = 0.0f;          // 0 stops dead against a surface, 1 keeps the speed
  float friction = 0.4f;            // against sliding along a surface, per unit of push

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
  // The same push, and a spin of up to `explosionSpin` radians per second (with the same
  // falloff) about the axis that tumbles the body away from the blast: the push direction
  // crossed with up, forwards over the top.
  void AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                         float explosionRadius, float upwardsModifier, ForceMode mode,
                         float explosionSpin);
  // Spin, read as AddForce reads a force (a unit-size body: no inertia shape).
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  void Integrate(float dt, const glm::vec3& gravity);
  void IntegrateSpin(const glm::vec3& alpha, float dt);

  glm::vec3 pendingAcceleration_{0.0f};  // from Force/Acceleration, used up at the next step
  glm::vec3 pendingAngular_{0.0f};
  PhysicsWorld* world_ = nullptr;
  size_t index_ = 0;
};

}  // namespace engine
