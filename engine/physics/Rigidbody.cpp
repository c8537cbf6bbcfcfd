#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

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
  glm::vec3 p = transform().position();
  float distance = glm::length(p - explosionPosition);
  float falloff = 1.0f;
  if (explosionRadius > 0.0f) {
    if (distance >= explosionRadius) return;
    falloff = 1.0f - distance / explosionRadius;
  }
  glm::vec3 from = explosionPosition - glm::vec3(0.0f, upwardsModifier, 0.0f);
  glm::vec3 dir = p - from;
  float len = glm::length(dir);
  if (!(len > 1e-6f)) return;  // at the centre: no direction to push in
  AddForce(dir / len * (explosionForce * falloff), mode);
}

void Rigidbody::Integrate(float dt, const glm::vec3& gravity) {
  glm::vec3 a = pendingAcceleration_;
  pendingAcceleration_ = glm::vec3(0.0f);
  if (isKinematic) return;
  if (useGravity) a += gravity;
  velocity += a * dt;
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

void Rigidbody::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Rigidbody::OnDisable() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
