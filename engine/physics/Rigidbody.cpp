/*
 * Turns pushes and torques into motion of the object's transform. Force and acceleration requests
 * add up in pending sums that the next Integrate takes and clears, while impulses and velocity
 * changes alter the public velocities at once. Explosions are reduced to one such push plus an
 * optional spin change. Integrate turns the body before it moves it, and non-finite input or
 * results are logged and dropped so they don't reach the transform.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::~Rigidbody() {
  if (world_) world_->Unregister(*this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  if (isKinematic) return;
  if (!Finite(force)) {
    log::Warn("Rigidbody on '{}': ignored a non-finite force", name());
    return;
  }
  // The floor keeps the divisions below finite when mass is zero or negative.
  float m = std::max(mass, 1e-7f);
  switch (mode) {
    case ForceMode::Force:
      pendingAcceleration_ += force / m;
      break;
    case ForceMode::Acceleration:
      pendingAcceleration_ += force;
      break;
    case ForceMode::Impulse:
      velocity += force / m;
      break;
    case ForceMode::VelocityChange:
      velocity += force;
      break;
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
  AddExplosionForce(explosionForce, explosionPosition, explosionRadius, upwardsModifier, mode,
                    0.0f);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (isKinematic) return;
  if (!Finite(torque)) {
    log::Warn("Rigidbody on '{}': ignored a non-finite torque", name());
    return;
  }
  float m = std::max(mass, 1e-7f);
  switch (mode) {
    case ForceMode::Force:
      pendingAngular_ += torque / m;
      break;
    case ForceMode::Acceleration:
      pendingAngular_ += torque;
      break;
    case ForceMode::Impulse:
      angularVelocity += torque / m;
      break;
    case ForceMode::VelocityChange:
      angularVelocity += torque;
      break;
  }
}

void Rigidbody::AddExplosionForce(float explosionForce, const glm::vec3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode,
                                  float explosionSpin) {
  glm::vec3 p = transform().position();
  float distance = glm::length(p - explosionPosition);
  float falloff = 1.0f;
  if (explosionRadius > 0.0f) {
    if (distance >= explosionRadius) return;
    // Linear in distance: 2.5 units away with a radius of 10 leaves 0.75 of the push.
    falloff = 1.0f - distance / explosionRadius;
  }
  // Lowering the source tilts only the direction; the falloff above still uses the true distance.
  glm::vec3 from = explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f);
  glm::vec3 dir = p - from;
  float len = glm::length(dir);
  // Written as a negated test so that a NaN length also returns before the division.
  if (!(len > 1e-6f)) return;  // at the centre: no direction to push in
  dir /= len;
  AddForce(dir * (explosionForce * falloff), mode);
  if (explosionSpin == 0.0f || !std::isfinite(explosionSpin)) return;
  // Up crossed with the push: a push along +x gives the axis -z, about which the top of the body
  // moves towards +x.
  glm::vec3 axis = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), dir);
  float axisLen = glm::length(axis);
  // Straight up or down from the blast: any level axis will do.
  axis = axisLen > 1e-4f ? axis / axisLen : glm::vec3(1.0f, 0.0f, 0.0f);
  AddTorque(axis * (explosionSpin * falloff), ForceMode::VelocityChange);
}

void Rigidbody::Integrate(float dt, const glm::vec3& gravity) {
  glm::vec3 a = pendingAcceleration_;
  // Cleared even for a kinematic body, so a push queued before the switch to kinematic can't fire
  // once it is switched back.
  pendingAcceleration_ = glm::vec3(0.0f);
  glm::vec3 alpha = pendingAngular_;
  pendingAngular_ = glm::vec3(0.0f);
  if (isKinematic) return;
  IntegrateSpin(alpha, dt);
  if (useGravity) a += gravity;
  velocity += a * dt;
  // The divisor is above 1 for a positive step, so heavy drag slows the body but can't reverse it:
  // drag 2 over 0.5 s halves the velocity.
  if (drag > 0.0f) velocity *= 1.0f / (1.0f + drag * dt);
  if (!Finite(velocity)) {
    log::Error("Rigidbody on '{}': velocity became non-finite; stopped", name());
    velocity = glm::vec3(0.0f);
    return;
  }
  if (velocity == glm::vec3(0.0f)) return;  // resting bodies leave their stamp alone
  Transform& t = transform();
  t.SetPosition(t.position() + velocity * dt);
}

void Rigidbody::IntegrateSpin(const glm::vec3& alpha, float dt) {
  if (alpha == glm::vec3(0.0f) && angularVelocity == glm::vec3(0.0f)) return;
  angularVelocity += alpha * dt;
  if (angularDrag > 0.0f) angularVelocity *= 1.0f / (1.0f + angularDrag * dt);
  if (!Finite(angularVelocity)) {
    log::Error("Rigidbody on '{}': spin became non-finite; stopped", name());
    angularVelocity = glm::vec3(0.0f);
    return;
  }
  float w = glm::length(angularVelocity);
  // Also keeps a zero spin out of the division by w.
  if (!(w * dt > 0.0f)) return;
  Transform& t = transform();
  // The step's turn multiplies from the left because the axis is in world space; normalizing stops
  // rounding errors building up over many steps.
  t.SetRotation(glm::normalize(glm::angleAxis(w * dt, angularVelocity / w) * t.rotation()));
}

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
