#pragma once
// A sphere on its object's layer, solid or trigger. It takes part in queries while it is enabled
// and its object is active; a newly enabled or moved collider is seen from the next physics
// step on (see PhysicsWorld.h). Disabling it takes it out of queries at once.
#include <cstdint>
#include <glm/vec3.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
class SphereCollider;

namespace physics_detail {
void ShapeChanged(SphereCollider& owner);
}

// A collider field that tells the physics world when it is assigned, so that a step refits only
// the colliders that changed instead of comparing every one. It reads as the plain value.
// Assign whole values (=, +=, ...); writing one component (`center.x = 1`) goes unseen.
template <class T>
class ShapeField {
 public:
  ShapeField(SphereCollider* owner, T v) : value_(v), owner_(owner) {}
  // A copy (`auto r = c->radius;`) is a plain value that tells no one.
  ShapeField(const ShapeField& o) : value_(o.value_), owner_(nullptr) {}
  ShapeField& operator=(const ShapeField& o) { return *this = o.value_; }
  ShapeField& operator=(T v) {
    if (!(v == value_)) {
      value_ = v;
      if (owner_) physics_detail::ShapeChanged(*owner_);
    }
    return *this;
  }
  ShapeField& operator+=(T v) { return *this = value_ + v; }
  ShapeField& operator-=(T v) { return *this = value_ - v; }
  ShapeField& operator*=(T v) { return *this = value_ * v; }
  ShapeField& operator/=(T v) { return *this = value_ / v; }
  operator T() const { return value_; }
  T value() const { return value_; }

 private:
  T value_;
  SphereCollider* owner_;
};

// The vector kind derives from glm::vec3 so that `center.x`, `center + v` and glm's functions
// read it as they read any vector.
class ShapeVec3 : public glm::vec3 {
 public:
  ShapeVec3(SphereCollider* owner, const glm::vec3& v) : glm::vec3(v), owner_(owner) {}
  // A copy is a plain value that tells no one.
  ShapeVec3(const ShapeVec3& o) : glm::vec3(o), owner_(nullptr) {}
  ShapeVec3& operator=(const ShapeVec3& o) { return *this = o.value(); }
  ShapeVec3& operator=(const glm::vec3& v) {
    if (v != value()) {
      static_cast<glm::vec3&>(*this) = v;
      if (owner_) physics_detail::ShapeChanged(*owner_);
    }
    return *this;
  }
  ShapeVec3& operator+=(const glm::vec3& v) { return *this = value() + v; }
  ShapeVec3& operator-=(const glm::vec3& v) { return *this = value() - v; }
  ShapeVec3& operator*=(float s) { return *this = value() * s; }
  const glm::vec3& value() const { return *this; }

 private:
  SphereCollider* owner_;
};

class SphereCollider final : public Collider {
 public:
  SphereCollider() = default;
  // A copy (Instantiate) has the same shape and registers on its own.
  SphereCollider(const SphereCollider& o)
      : Collider(o),
        center(this, o.center.value()),
        radius(this, o.radius.value()),
        isTrigger(this, o.isTrigger.value()) {}
  ~SphereCollider() override;

  ShapeVec3 center{this, glm::vec3(0.0f)};  // in the object's local space
  ShapeField<float> radius{this, 0.5f};     // scaled by the largest axis of the lossy scale
  ShapeField<bool> isTrigger{this, false};

  // The sphere in the world as the transform stands now (queries may still see the pose of the
  // last physics step).
  glm::vec3 worldCenter() const;
  float worldRadius() const;
  Bounds worldBounds() const override;
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = kInfinity) const override;
  // The body on this object or the nearest ancestor that has one, else null.
  Rigidbody* attachedRigidbody() const;
  // Registered with the physics world (enabled, active, not yet destroyed).
  bool inWorld() const { return world_ != nullptr; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  friend void physics_detail::ShapeChanged(SphereCollider& owner);
  PhysicsWorld* world_ = nullptr;
  uint32_t proxy_ = 0xffffffffu;
};

}  // namespace engine
