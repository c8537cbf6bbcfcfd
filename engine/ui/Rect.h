#pragma once
// An axis-aligned rectangle: origin at its lower-left corner, y up.
#include <algorithm>
#include <glm/vec2.hpp>

namespace engine::ui {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  static Rect MinMax(glm::vec2 min, glm::vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  float xMin() const { return x; }
  float yMin() const { return y; }
  float xMax() const { return x + width; }
  float yMax() const { return y + height; }
  glm::vec2 min() const { return {x, y}; }
  glm::vec2 max() const { return {x + width, y + height}; }
  glm::vec2 size() const { return {width, height}; }
  glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Lower edges inclusive, upper edges exclusive, so neighbours never both hold a point.
  bool Contains(glm::vec2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }
  bool Overlaps(const Rect& o) const {
    return o.x < xMax() && o.xMax() > x && o.y < yMax() && o.yMax() > y;
  }
  // Empty (zero size) when they do not overlap.
  Rect Intersect(const Rect& o) const {
    glm::vec2 lo{std::max(x, o.x), std::max(y, o.y)};
    glm::vec2 hi{std::min(xMax(), o.xMax()), std::min(yMax(), o.yMax())};
    if (hi.x < lo.x) hi.x = lo.x;
    if (hi.y < lo.y) hi.y = lo.y;
    return MinMax(lo, hi);
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace engine::ui
