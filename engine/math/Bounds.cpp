/*
 * Converts boxes between corners and centre plus extents, and grows, tests and transforms them.
 * Both Encapsulate overloads widen the corners and store them back through SetMinMax. The tests
 * rebuild the corners from centre and extents, so they rely on extents that are not negative.
 */
#include "engine/math/Bounds.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>

#include "engine/math/Vector.h"

namespace engine {

Bounds Bounds::FromMinMax(const glm::vec3& min, const glm::vec3& max) {
  Bounds b;
  b.SetMinMax(min, max);
  return b;
}

void Bounds::SetMinMax(const glm::vec3& min, const glm::vec3& max) {
  // Corners are not sorted: a min above max gives a negative extent, and Contains then rejects
  // every point.
  center_ = (min + max) * 0.5f;
  extents_ = (max - min) * 0.5f;
}

void Bounds::Encapsulate(const glm::vec3& point) {
  // A default box is the single point at the origin, so growing from one keeps the origin inside.
  SetMinMax(glm::min(min(), point), glm::max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
  SetMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

void Bounds::Expand(float amount) {
  extents_ += glm::vec3(amount * 0.5f);
}

void Bounds::Expand(const glm::vec3& amount) {
  extents_ += amount * 0.5f;
}

bool Bounds::Contains(const glm::vec3& point) const {
  glm::vec3 lo = min();
  glm::vec3 hi = max();
  return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
         point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  glm::vec3 lo = min(), hi = max();
  glm::vec3 olo = other.min(), ohi = other.max();
  return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z &&
         hi.z >= olo.z;
}

bool Bounds::IntersectRay(const glm::vec3& origin, const glm::vec3& direction,
                          float* distance) const {
  glm::vec3 dir = Normalize(direction);
  if (dir == glm::vec3(0.0f)) return false;
  glm::vec3 lo = min();
  glm::vec3 hi = max();
  // Starting at 0 makes an origin inside report 0 and a box behind the ray miss, since its tFar is
  // negative.
  float tNear = 0.0f;
  float tFar = kInfinity;
  for (int axis = 0; axis < 3; ++axis) {
    // A ray parallel to this pair of faces never crosses them, so the origin must already lie
    // between; dividing would give infinities or NaN.
    if (dir[axis] == 0.0f) {
      if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) return false;
      continue;
    }
    float inv = 1.0f / dir[axis];
    float t0 = (lo[axis] - origin[axis]) * inv;
    float t1 = (hi[axis] - origin[axis]) * inv;
    // A negative direction meets the high face first. For faces at -1 and 1, origin 3 and
    // direction -1, t0 = 4 and t1 = 2 are swapped, so entry is at 2.
    if (t0 > t1) std::swap(t0, t1);
    tNear = std::max(tNear, t0);
    tFar = std::min(tFar, t1);
    if (tNear > tFar) return false;
  }
  if (distance) *distance = tNear;
  return true;
}

glm::vec3 Bounds::ClosestPoint(const glm::vec3& point) const {
  return glm::clamp(point, min(), max());
}

float Bounds::SqrDistance(const glm::vec3& point) const {
  glm::vec3 d = point - ClosestPoint(point);
  return glm::dot(d, d);
}

Bounds TransformBounds(const glm::mat4& matrix, const Bounds& bounds) {
  glm::vec3 center = glm::vec3(matrix * glm::vec4(bounds.center(), 1.0f));
  // Each world extent is the sum of the absolute projections of the box's local extents.
  glm::vec3 e = bounds.extents();
  glm::vec3 extents(0.0f);
  // The translation column is left out, as it moves only the centre. Extents (1, 2, 3) turned 90
  // degrees about z become (2, 1, 3).
  for (int col = 0; col < 3; ++col) extents += glm::abs(glm::vec3(matrix[col])) * e[col];
  Bounds out;
  out.SetCenter(center);
  out.SetExtents(extents);
  return out;
}

}  // namespace engine
