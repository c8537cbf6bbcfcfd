#pragma once
// A solid triangle mesh in its object's frame (ground, a jar, a height field), with its own
// bounding-volume tree over the triangles in local space. Rays see only the front of a triangle
// (counter-clockwise seen from outside), so a ray from inside a closed mesh hits nothing, as a
// ray from inside any collider does. Moving spheres and the character controller are pushed out
// of either side. Degenerate triangles (repeated or out-of-range indices, zero area, non-finite
// corners) are skipped with one warning naming the object.
#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

class PhysicsWorld;

class MeshCollider final : public Collider {
 public:
  MeshCollider() = default;
  MeshCollider(const MeshCollider& o);
  ~MeshCollider() override;

  // Takes the triangles (three indices each; a partial last triangle is ignored) and builds the
  // tree. Returns how many triangles were kept.
  size_t SetTriangles(std::span<const glm::vec3> positions, std::span<const uint32_t> indices);
  size_t triangleCount() const { return tris_.size(); }
  const Bounds& localBounds() const { return localBounds_; }

  Bounds worldBounds() const override;
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = kInfinity) const override;

  // At a given pose: `d` unit length.
  bool RaycastAt(const ColliderPose& pose, const glm::vec3& o, const glm::vec3& d,
                 float maxDistance, float& t, glm::vec3& normal) const;
  void ContactsAt(const ColliderPose& pose, const glm::vec3& c, float r,
                  std::vector<ShapeContact>& out) const;
  Bounds BoundsAt(const ColliderPose& pose) const;
  // The world corners of the triangles whose local boxes meet the local box [lo, hi].
  template <class F>
  void VisitTriangles(const glm::vec3& lo, const glm::vec3& hi, F&& visit) const;
  void Triangle(uint32_t i, glm::vec3& a, glm::vec3& b, glm::vec3& c) const {
    a = verts_[tris_[i].a];
    b = verts_[tris_[i].b];
    c = verts_[tris_[i].c];
  }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  struct Tri {
    uint32_t a, b, c;
  };
  struct Node {
    glm::vec3 min{0.0f};
    uint32_t first = 0;  // leaf: first of order_; interior: left child (right is first + 1)
    glm::vec3 max{0.0f};
    uint32_t count = 0;  // triangles in a leaf, 0 for an interior node
  };
  void Build();
  void Subdivide(uint32_t node, std::vector<glm::vec3>& centroids, int depth);

  std::vector<glm::vec3> verts_;
  std::vector<Tri> tris_;  // in leaf order after Build
  std::vector<Node> nodes_;
  Bounds localBounds_;
  PhysicsWorld* world_ = nullptr;
  uint32_t slot_ = 0;
};

template <class F>
void MeshCollider::VisitTriangles(const glm::vec3& lo, const glm::vec3& hi, F&& visit) const {
  if (nodes_.empty()) return;
  uint32_t stack[96];
  int sp = 0;
  stack[sp++] = 0;
  while (sp > 0) {
    const Node& n = nodes_[stack[--sp]];
    if (n.min.x > hi.x || n.max.x < lo.x || n.min.y > hi.y || n.max.y < lo.y || n.min.z > hi.z ||
        n.max.z < lo.z)
      continue;
    if (n.count == 0) {
      stack[sp++] = n.first;
      stack[sp++] = n.first + 1;
      continue;
    }
    for (uint32_t i = n.first; i < n.first + n.count; ++i) visit(i);
  }
}

}  // namespace engine
