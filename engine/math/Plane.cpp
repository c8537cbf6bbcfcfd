/*
 * Builds planes and answers side, distance and ray queries. GetDistanceToPoint underlies the
 * queries, and its results are true distances because the constructors normalise the normal.
 */
#include "engine/math/Plane.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/math/Vector.h"

namespace engine {

Plane::Plane(const glm::vec3& normal, float distance)
    : normal_(Normalize(normal)), distance_(distance) {}

// The distance uses the member normal_, already normalised because it is declared first. Normal
// (0, 2, 0) through (0, 3, 0) stores distance -3.
Plane::Plane(const glm::vec3& normal, const glm::vec3& point)
    : normal_(Normalize(normal)), distance_(-glm::dot(normal_, point)) {}

Plane::Plane(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c)
    : Plane(glm::cross(b - a, c - a), a) {}

float Plane::GetDistanceToPoint(const glm::vec3& point) const {
  return glm::dot(normal_, point) + distance_;
}

bool Plane::GetSide(const glm::vec3& point) const {
  return GetDistanceToPoint(point) > 0.0f;
}

bool Plane::SameSide(const glm::vec3& a, const glm::vec3& b) const {
  float da = GetDistanceToPoint(a);
  float db = GetDistanceToPoint(b);
  // A point on the plane counts with the negative side, matching GetSide.
  return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
}

bool Plane::Raycast(const glm::vec3& origin, const glm::vec3& direction, float* enter) const {
  glm::vec3 dir = Normalize(direction);
  float denom = glm::dot(dir, normal_);
  if (std::fabs(denom) < 1e-7f) {
    if (enter) *enter = 0.0f;
    return false;
  }
  // From height 5 straight down onto y = 0, t = -5 / -1 = 5. An origin on the plane gives 0, so
  // returns false.
  float t = -GetDistanceToPoint(origin) / denom;
  if (enter) *enter = t;
  return t > 0.0f;
}

glm::vec3 Plane::ClosestPointOnPlane(const glm::vec3& point) const {
  return point - normal_ * GetDistanceToPoint(point);
}

void Plane::Flip() {
  // Negating both keeps the same points on the plane and swaps its sides.
  normal_ = -normal_;
  distance_ = -distance_;
}

Plane Plane::Flipped() const {
  Plane p = *this;
  p.Flip();
  return p;
}

}  // namespace engine
