/*
 * Derives a sphere's world shape from its transform, casts rays against it and ties it to the
 * physics world. Enabling registers it with the current world; disabling or destruction
 * unregisters it from the world in world_. While world_ is null, field changes notify no one.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ShapeMath.h"
#include "engine/physics/SphereBvh.h"

namespace engine {

void physics_detail::ShapeChanged(SphereCollider& owner) {
  if (owner.world_) owner.world_->ShapeChanged(owner.proxy_);
}

SphereCollider::~SphereCollider() {
  if (world_) world_->Unregister(*this);
}

glm::vec3 SphereCollider::worldCenter() const {
  return transform().TransformPoint(center);
}

// Uses the largest absolute scale, so radius 0.5 under scale (1, -3, 2) becomes 1.5.
float SphereCollider::worldRadius() const {
  glm::vec3 s = glm::abs(transform().lossyScale());
  return std::abs(radius.value()) * std::max(s.x, std::max(s.y, s.z));
}

Bounds SphereCollider::worldBounds() const {
  return Bounds(worldCenter(), glm::vec3(2.0f * worldRadius()));
}

bool SphereCollider::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                             float maxDistance) const {
  // Written as a negated comparison so that a NaN distance is rejected too.
  if (!shape::Finite(origin) || !shape::Finite(direction) || !(maxDistance >= 0.0f)) return false;
  float len = glm::length(direction);
  if (!(len > 1e-20f)) return false;
  glm::vec3 d = direction / len;
  glm::vec3 c = worldCenter();
  float t;
  if (!SphereBvh::RaySphere(origin, d, c, worldRadius(), t) || t > maxDistance) return false;
  hit = RaycastHit{};
  hit.point = origin + d * t;
  glm::vec3 n = hit.point - c;
  float nl = glm::length(n);
  // With zero radius the hit point can coincide with the centre, leaving no outward direction, so
  // the normal faces back along the ray.
  hit.normal = nl > 0.0f ? n / nl : -d;
  hit.distance = t;
  hit.collider = const_cast<SphereCollider*>(this);
  hit.shape = hit.collider;
  return true;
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
