#pragma once
// A 2D affine map: p' = m * p + t. Enough for the interface's translate,
// rotate-about-z and scale, and far cheaper than 4x4 matrices.
#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

namespace engine::ui {

struct Affine2 {
  glm::mat2 m{1.0f};
  glm::vec2 t{0.0f};

  glm::vec2 Apply(glm::vec2 p) const { return m * p + t; }
  Affine2 operator*(const Affine2& o) const { return {m * o.m, m * o.t + t}; }
  // Identity when the map is singular (a zero scale), so callers never see NaN.
  Affine2 Inverse() const;
  bool IsAxisAligned() const { return m[0][1] == 0.0f && m[1][0] == 0.0f; }
  friend bool operator==(const Affine2&, const Affine2&) = default;
};

}  // namespace engine::ui
