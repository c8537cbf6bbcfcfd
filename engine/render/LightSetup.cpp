/*
 * Fills a fixed array of lights with normalised directions; lights beyond kMaxLights are dropped
 * silently.
 */
#include "engine/render/LightSetup.h"

#include <glm/geometric.hpp>

namespace engine {

LightSetup LightSetup::Default() {
  LightSetup s;
  s.Add({0.55f, -0.75f, 0.45f}, {1.00f, 0.92f, 0.80f});
  s.Add({-0.80f, -0.10f, 0.35f}, {0.30f, 0.38f, 0.55f});
  return s;
}

void LightSetup::Add(const glm::vec3& direction, const glm::vec3& color) {
  if (count >= kMaxLights) return;
  float len = glm::length(direction);
  // A near-zero direction cannot be normalised, so it falls back to straight down.
  lights[count].direction = len > 1e-6f ? direction / len : glm::vec3(0.0f, -1.0f, 0.0f);
  lights[count].color = color;
  ++count;
}

}  // namespace engine
