/*
 * Finds where a ray first meets a mesh's triangles by moving the ray into the mesh's local space
 * instead of moving the vertices out of it. The cached bounds reject most misses cheaply, then
 * every triangle is tested and the nearest hit kept. The mesh is only read, though bounds() may
 * refresh its cache on the way.
 */
#include "engine/render/MeshRaycast.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Entry and exit of the ray with the box; false when it misses within [0, maxT].
bool RayBox(const glm::vec3& o, const glm::vec3& d, const Bounds& box, float maxT) {
  // Narrows [t0, t1] by one pair of planes per axis; the box is missed once the interval is empty.
  // Starting t0 at 0 lets a ray that begins inside the box pass.
  const glm::vec3 lo = box.min(), hi = box.max();
  float t0 = 0.0f, t1 = maxT;
  for (int k = 0; k < 3; ++k) {
    // A ray parallel to these planes would divide by zero, so it is only asked whether its origin
    // lies between them.
    if (d[k] == 0.0f) {
      if (o[k] < lo[k] || o[k] > hi[k]) return false;
      continue;
    }
    const float inv = 1.0f / d[k];
    float a = (lo[k] - o[k]) * inv, b = (hi[k] - o[k]) * inv;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  return true;
}

}  // namespace

bool RaycastMesh(const Mesh& mesh, const glm::mat4& localToWorld, const Ray& ray, float maxDistance,
                 float& distance) {
  const auto& pos = mesh.data.positions;
  const auto& idx = mesh.data.indices;
  // Written as a negated comparison so that a NaN distance is refused too.
  if (idx.size() < 3 || pos.empty() || !(maxDistance >= 0.0f)) return false;
  const float det = glm::determinant(localToWorld);
  if (!std::isfinite(det) || std::abs(det) < 1e-12f) return false;
  // In the mesh's own space the ray keeps its parameter: o + t d maps to o' + t d'.
  const glm::mat4 inv = glm::inverse(localToWorld);
  const glm::vec3 o = glm::vec3(inv * glm::vec4(ray.origin, 1.0f));
  // The 3x3 part leaves translation out, and the direction must not be normalised or t would
  // change units. Under a scale of 2, direction (0, 0, 1) becomes (0, 0, 0.5), so a surface 1
  // local unit away gives t = 2, its distance in the world.
  const glm::vec3 d = glm::mat3(inv) * ray.direction;
  if (!RayBox(o, d, mesh.bounds(), maxDistance)) return false;

  bool found = false;
  float best = maxDistance;
  const size_t n = pos.size();
  for (size_t i = 0; i + 2 < idx.size(); i += 3) {
    // Nothing forces a mesh through Validate first, so triangles with indices past the vertices
    // are skipped rather than read.
    if (idx[i] >= n || idx[i + 1] >= n || idx[i + 2] >= n) continue;
    const glm::vec3& a = pos[idx[i]];
    const glm::vec3 e1 = pos[idx[i + 1]] - a;
    const glm::vec3 e2 = pos[idx[i + 2]] - a;
    const glm::vec3 p = glm::cross(d, e2);
    const float det3 = glm::dot(e1, p);
    if (det3 == 0.0f) continue;  // parallel, or a degenerate triangle
    // det3 keeps its sign, negative for one side of the triangle, and dividing by it makes u, v
    // and t come out right for both.
    const float f = 1.0f / det3;
    const glm::vec3 s = o - a;
    const float u = f * glm::dot(s, p);
    if (u < 0.0f || u > 1.0f) continue;
    const glm::vec3 q = glm::cross(s, e1);
    const float v = f * glm::dot(d, q);
    if (v < 0.0f || u + v > 1.0f) continue;
    const float t = f * glm::dot(e2, q);
    if (t < 0.0f || t > best) continue;
    best = t;
    found = true;
  }
  // On a miss the caller's `distance` is left as it was.
  if (found) distance = best;
  return found;
}

}  // namespace engine
