/*
 * Computes signed distances from a point to shapes, which can be combined by Union and Subtract
 * and turned into pixel alpha by Coverage. The functions keep no state.
 */
#include "engine/ui/ShapeSdf.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine::ui {

float ShapeSdf::Circle(glm::vec2 p, float r) {
  return glm::length(p) - r;
}

float ShapeSdf::RoundBox(glm::vec2 p, glm::vec2 half, float r) {
  // q measures from the box shrunk by r. For half (10, 10), r 2 and p (13, 0), q is (5, -8) and
  // the result 5 + 0 - 2 = 3.
  glm::vec2 q = glm::abs(p) - (half - glm::vec2(r));
  return glm::length(glm::max(q, glm::vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float ShapeSdf::Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float w) {
  glm::vec2 pa = p - a, ba = b - a;
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - w * 0.5f;
}

// Keeps the smallest squared edge distance and flips the sign at each edge crossed by a ray from
// p, so either winding works. v needs at least one point.
float ShapeSdf::Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  const size_t n = v.size();
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    glm::vec2 e = v[j] - v[i], w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / std::max(glm::dot(e, e), 1e-6f), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float ShapeSdf::Heart(glm::vec2 p, glm::vec2 tip, float size) {
  // The classic heart of unit height, tip at the origin, scaled to pixels.
  glm::vec2 q = (p - tip) / size;
  q.x = std::abs(q.x);
  auto dot2 = [](glm::vec2 v) { return glm::dot(v, v); };
  float d;
  // Beyond this diagonal the round lobe is nearest; below it, the notch or the straight side.
  if (q.y + q.x > 1.0f) {
    d = std::sqrt(dot2(q - glm::vec2(0.25f, 0.75f))) - std::sqrt(2.0f) / 4.0f;
  } else {
    d = std::sqrt(std::min(dot2(q - glm::vec2(0.0f, 1.0f)),
                           dot2(q - 0.5f * std::max(q.x + q.y, 0.0f) * glm::vec2(1.0f)))) *
        (q.x - q.y < 0 ? -1.0f : 1.0f);
  }
  return d * size;
}

float ShapeSdf::Union(float a, float b) {
  return std::min(a, b);
}
float ShapeSdf::Subtract(float a, float b) {
  return std::max(a, -b);
}
float ShapeSdf::Coverage(float d) {
  return std::clamp(0.5f - d, 0.0f, 1.0f);
}

}  // namespace engine::ui
