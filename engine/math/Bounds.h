#pragma once
// Axis-aligned box stored as centre + extents (half the size).
#include <glm/fwd.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Bounds {
 public:
  Bounds() = default;
  // Size, not extents, as the field's engines construct boxes.
  Bounds(const glm::vec3& center, const glm::vec3& size) : center_(center), extents_(size * 0.5f) {}
  static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max);

  const glm::vec3& center() const { return center_; }
  const glm::vec3& extents() const { return extents_; }
  glm::vec3 size() const { return extents_ * 2.0f; }
  glm::vec3 min() const { return center_ - extents_; }
  glm::vec3 max() const { return center_ + extents_; }

  void SetCenter(const glm::vec3& center) { center_ = center; }
  void SetExtents(const glm::vec3& extents) { extents_ = extents; }
  void SetSize(const glm::vec3& size) { extents_ = size * 0.5f; }
  void SetMinMax(const glm::vec3& min, const glm::vec3& max);

  // Grow just enough to hold the point / box.
  void Encapsulate(const glm::vec3& point);
  void Encapsulate(const Bounds& other);
  // `amount` is added to the size (so each face moves by half of it).
  void Expand(float amount);
  void Expand(const glm::vec3& amount);

  // Both inclusive of the surface.
  bool Contains(const glm::vec3& point) const;
  bool Intersects(const Bounds& other) const;
  // Distance along the (normalised) direction to where the ray enters the box; 0 when the origin
  // is inside. False for a miss or a zero direction.
  bool IntersectRay(const glm::vec3& origin, const glm::vec3& direction, float* distance) const;
  // The point itself when inside.
  glm::vec3 ClosestPoint(const glm::vec3& point) const;
  float SqrDistance(const glm::vec3& point) const;

  bool operator==(const Bounds&) const = default;

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 extents_{0.0f};
};

// The axis-aligned box around `bounds` transformed by `matrix` (an affine transform).
Bounds TransformBounds(const glm::mat4& matrix, const Bounds& bounds);

}  // namespace engine
