#pragma once
// A solid box in its object's frame: scenery for rays, overlaps, moving spheres and the
// character controller. The world picks up a moved box at the next physics step.
#include <glm/vec3.hpp>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PhysicsWorld;

class BoxCollider final : public Collider {
 public:
  BoxCollider() = default;
  BoxCollider(const BoxCollider& o) : Collider(o), center(o.center), size(o.size) {}
  ~BoxCollider() override;

  glm::vec3 center{0.0f};  // in the object's local space
  glm::vec3 size{1.0f};    // local, scaled with the object

  Bounds worldBounds() const override;
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = kInfinity) const override;

  // At a given pose (the world's, or the current one): `d` unit length.
  bool RaycastAt(const ColliderPose& pose, const glm::vec3& o, const glm::vec3& d,
                 float maxDistance, float& t, glm::vec3& normal) const;
  void ContactsAt(const ColliderPose& pose, const glm::vec3& c, float r,
                  std::vector<ShapeContact>& out) const;
  Bounds BoundsAt(const ColliderPose& pose) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;
  uint32_t slot_ = 0;
};

}  // namespace engine
