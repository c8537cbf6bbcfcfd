#pragma once
// The lights one view is drawn with, as plain data for the backends.
#include <glm/vec3.hpp>

namespace engine {

struct DirectionalLight {
  glm::vec3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, normalised
  glm::vec3 color{1.0f, 1.0f, 1.0f};       // colour × intensity
};

struct LightSetup {
  static constexpr int kMaxLights = 4;
  int count = 0;
  DirectionalLight lights[kMaxLights];
  glm::vec3 ambient{0.30f, 0.32f, 0.38f};

  // A warm key from the upper left in front of the scene and a cool fill from the right.
  static LightSetup Default();
  void Add(const glm::vec3& direction, const glm::vec3& color);
};

}  // namespace engine
