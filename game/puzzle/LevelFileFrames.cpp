#include "game/puzzle/LevelFileFrames.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "game/puzzle/LevelFile.h"

namespace game {
namespace {

// The step as a unit axis vector, or zero when it is none.
glm::ivec3 AxisStep(const glm::vec3& v) {
  glm::ivec3 a(0);
  for (int i = 0; i < 3; ++i) {
    if (!std::isfinite(v[i]) || std::abs(v[i]) > 2.0f) return glm::ivec3(0);
    const float r = std::round(v[i]);
    if (std::abs(v[i] - r) > 1e-4f) return glm::ivec3(0);
    a[i] = static_cast<int>(r);
  }
  return std::abs(a.x) + std::abs(a.y) + std::abs(a.z) == 1 ? a : glm::ivec3(0);
}

glm::ivec3 Cross(const glm::ivec3& a, const glm::ivec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

int Dot(const glm::ivec3& a, const glm::ivec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}

}  // namespace

std::vector<LevelFilePointFrame> LevelFilePathFrames(const LevelFileWorm& worm) {
  const std::vector<glm::vec3>& p = worm.points;
  std::vector<LevelFilePointFrame> frames;
  frames.reserve(p.size());
  glm::vec3 up = worm.up;
  for (size_t i = 0; i < p.size(); ++i) {
    if (i < 2) {
      frames.push_back({worm.forward, up});
      continue;
    }
    const glm::ivec3 before = AxisStep(p[i - 2] - p[i - 1]);
    const glm::ivec3 ahead = AxisStep(p[i - 1] - p[i]);
    const glm::ivec3 axis = Cross(before, ahead);
    // Grid bends are quarter turns: v' = axis x v + axis (axis . v). Done in
    // integers on axis vectors so that no rounding creeps in along the worm.
    if (axis != glm::ivec3(0)) {
      const glm::ivec3 u = AxisStep(up);
      if (u != glm::ivec3(0)) up = glm::vec3(Cross(axis, u) + axis * Dot(axis, u));
    }
    frames.push_back({ahead != glm::ivec3(0) ? glm::vec3(ahead) : p[i - 1] - p[i], up});
  }
  return frames;
}

}  // namespace game
