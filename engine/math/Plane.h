#pragma once
// Plane as a unit normal and a distance, holding the points p with dot(normal, p) + distance = 0.
#include <glm/vec3.hpp>

namespace engine {

class Plane {
 public:
  // The plane y = 0, facing up.
  Plane() = default;
  // The normal is normalised; the distance is taken as given. A zero normal (or three points on a
  // line) gives a degenerate plane with a zero normal: every point is on it and no ray hits it.
  Plane(const glm::vec3& normal, float distance);
  Plane(const glm::vec3& normal, const glm::vec3& point);
  // Normal along cross(b - a, c - a).
  Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

  const glm::vec3& normal() const { return normal_; }
  float distance() const { return distance_; }

  // Signed: positive on the side the normal points to.
  float GetDistanceToPoint(const glm::vec3& point) const;
  bool GetSide(const glm::vec3& point) const;
  bool SameSide(const glm::vec3& a, const glm::vec3& b) const;
  // `enter` is the distance along the normalised direction to the plane: true when positive.
  // Parallel rays set it to 0; rays pointing away report a negative distance and false.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, float* enter) const;
  glm::vec3 ClosestPointOnPlane(const glm::vec3& point) const;

  void Flip();
  Plane Flipped() const;

 private:
  glm::vec3 normal_{0.0f, 1.0f, 0.0f};
  float distance_ = 0.0f;
};

}  // namespace engine
