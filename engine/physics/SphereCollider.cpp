#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

SphereCollider::~SphereCollider() {
  if (world_) world_->Unregister(*this);
}

glm::vec3 SphereCollider::worldCenter() const {
  return transform().TransformPoint(center);
}

float SphereCollider::worldRadius() const {
  glm::vec3 s = glm::abs(transform().lossyScale());
  return std::abs(radius) * std::max(s.x, std::max(s.y, s.z));
}

Rigidbody* SphereCollider::attachedRigidbody() const {
  return world_ ? world_->BodyOf(*this) : GetComponentInParent<Rigidbody>();
}

void SphereCollider::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void SphereCollider::OnDisable() {
  if (world_) world_->Unregister(*this);
}

}  // namespace engine
