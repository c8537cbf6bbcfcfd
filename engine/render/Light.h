#pragma once
// A directional light: it shines along its object's forward (+z) axis with `color` ×
// `intensity`. Up to four are used; with none in the scene the renderer uses
// LightSetup::Default() (a warm key from the upper left and a cool fill from the right).
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
 public:
  Light() = default;
  Light(const glm::vec3& c, float i) : color(c), intensity(i) {}
  Light(const Light& other) : Component(other), color(other.color), intensity(other.intensity) {}
  ~Light() override;

  glm::vec3 color{1.0f, 1.0f, 1.0f};
  float intensity = 1.0f;

  // The way the light travels (world space).
  glm::vec3 direction() const;

  static const std::vector<Light*>& Live();
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
