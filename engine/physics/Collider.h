#pragma once
// What every collider answers, whatever its shape: its box in the world and a ray against it
// alone. Spheres (SphereCollider) are the world's many small colliders, kept in its sphere index;
// boxes (BoxCollider) and triangle meshes (MeshCollider) are scenery: solid, few, each with its
// own frame (and a mesh with its own tree), seen by the world's ray and overlap queries, by the
// character controller and by moving spheres' contacts.
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <limits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// A collider's frame in the world, as the world holds it between steps.
struct ColliderPose {
  glm::mat4 toWorld{1.0f};
  glm::mat4 toLocal{1.0f};
};

// Where a sphere meets a collider: the surface point nearest the sphere's centre, the unit normal
// out of the collider towards the centre, and how deep the sphere reaches in. `face` is the
// normal of the surface touched: on an edge or corner, of the most upward face meeting there,
// so that the rim of a ledge counts as ground one can stand on.
struct ShapeContact {
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f, 1.0f, 0.0f};
  float depth = 0.0f;
  glm::vec3 face{0.0f, 1.0f, 0.0f};
};

class Collider : public Component {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  Collider() = default;
  Collider(const Collider& o) : Component(o) {}

  // The box around the collider in the world as its transform stands now.
  virtual Bounds worldBounds() const = 0;
  // A ray against this collider alone, as it stands now (the world's queries may still see the
  // pose of the last physics step). Same rules as Physics::Raycast: the nearest point where the
  // ray enters, never from inside; the direction need not be unit length.
  virtual bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                       float maxDistance = kInfinity) const = 0;

  ColliderPose CurrentPose() const;
};

}  // namespace engine
