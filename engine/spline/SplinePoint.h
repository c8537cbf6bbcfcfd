#pragma once
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace engine {

struct SplinePoint {
  glm::vec3 position{0.0f};
  // Curve derivative at this point, used as given by both neighbouring segments. Zero means
  // automatic (see Spline.h).
  glm::vec3 tangent{0.0f};
  // Up hint, interpolated between points and orthogonalised against the curve. Zero means none.
  glm::vec3 normal{0.0f};
  float size = 1.0f;
  glm::vec4 color{1.0f};

  bool operator==(const SplinePoint&) const = default;
};

}  // namespace engine
