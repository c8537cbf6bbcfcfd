#pragma once
// Small geometric routines shared by the colliders, the contacts and the character controller.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine::shape {

inline bool Finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// The point of triangle abc nearest p (the usual region test over vertices, edges and face).
inline glm::vec3 ClosestOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b,
                                   const glm::vec3& c) {
  glm::vec3 ab = b - a, ac = c - a, ap = p - a;
  float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
  if (d1 <= 0.0f && d2 <= 0.0f) return a;
  glm::vec3 bp = p - b;
  float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
  if (d3 >= 0.0f && d4 <= d3) return b;
  float vc = d1 * d4 - d3 * d2;
  if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
  glm::vec3 cp = p - c;
  float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
  if (d6 >= 0.0f && d5 <= d6) return c;
  float vb = d5 * d2 - d1 * d6;
  if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
  float va = d3 * d6 - d5 * d4;
  if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
    return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  float denom = 1.0f / (va + vb + vc);
  return a + ab * (vb * denom) + ac * (vc * denom);
}

// Distance along d (any length; t is in units of d) to where the ray meets the front of
// triangle abc (counter-clockwise seen from the front); `sign` -1 flips which side is the front.
inline bool RayTriangle(const glm::vec3& o, const glm::vec3& d, const glm::vec3& a,
                        const glm::vec3& b, const glm::vec3& c, float sign, float& t) {
  glm::vec3 e1 = b - a, e2 = c - a;
  glm::vec3 pv = glm::cross(d, e2);
  float det = glm::dot(e1, pv);
  if (!(det * sign > 0.0f)) return false;  // seen from behind, edge-on or degenerate
  float inv = 1.0f / det;
  glm::vec3 tv = o - a;
  float u = glm::dot(tv, pv) * inv;
  if (u < 0.0f || u > 1.0f) return false;
  glm::vec3 qv = glm::cross(tv, e1);
  float v = glm::dot(d, qv) * inv;
  if (v < 0.0f || u + v > 1.0f) return false;
  t = glm::dot(e2, qv) * inv;
  return t >= 0.0f;
}

// Sphere against a point on a surface: a contact when the point lies inside the sphere.
// `fallback` is the normal used when the centre lies on the surface itself.
inline bool SphereAgainstPoint(const glm::vec3& center, float radius, const glm::vec3& q,
                               const glm::vec3& fallback, glm::vec3& normal, float& depth) {
  glm::vec3 v = center - q;
  float d2 = glm::dot(v, v);
  if (d2 >= radius * radius) return false;
  float d = std::sqrt(d2);
  normal = d > 1e-7f ? v / d : fallback;
  depth = radius - d;
  return true;
}

// A static shape's own raycast (Collider::Raycast) through its RaycastAt at the current pose:
// a direction of any length, the nearest hit within maxDistance, nothing for input that is not
// finite or a zero direction.
template <class Shape, class Hit>
bool RaycastAtCurrentPose(Shape& s, const glm::vec3& origin, const glm::vec3& direction, Hit& hit,
                          float maxDistance) {
  if (!Finite(origin) || !Finite(direction) || !(maxDistance >= 0.0f)) return false;
  const float len = glm::length(direction);
  if (!(len > 1e-20f)) return false;
  const glm::vec3 d = direction / len;
  float t;
  glm::vec3 n;
  if (!s.RaycastAt(s.CurrentPose(), origin, d, maxDistance, t, n)) return false;
  hit = Hit{};
  hit.point = origin + d * t;
  hit.normal = n;
  hit.distance = t;
  hit.shape = &s;
  return true;
}

}  // namespace engine::shape
