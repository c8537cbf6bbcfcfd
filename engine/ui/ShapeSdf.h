#pragma once
// Signed distances to simple shapes (negative inside), in pixels, for
// drawing antialiased icons: coverage is clamp(0.5 - distance, 0, 1).
#include <glm/vec2.hpp>
#include <vector>

namespace engine::ui {

class ShapeSdf {
 public:
  static float Circle(glm::vec2 p, float r);
  // Half extents `half`, corner radius `r`.
  static float RoundBox(glm::vec2 p, glm::vec2 half, float r);
  // A stroke of width `w` with round caps.
  static float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float w);
  static float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v);
  // A heart `size` pixels tall with its tip at `tip`.
  static float Heart(glm::vec2 p, glm::vec2 tip, float size);
  static float Union(float a, float b);
  static float Subtract(float a, float b);  // a without b
  static float Coverage(float d);
};

}  // namespace engine::ui
