#pragma once
// A colour gradient: colour keys and alpha keys on 0..1, evaluated as data.
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

struct GradientColorKey {
  glm::vec3 color{1.0f};
  float time = 0.0f;
};

struct GradientAlphaKey {
  float alpha = 1.0f;
  float time = 0.0f;
};

enum class GradientMode {
  Blend,  // linear between neighbouring keys
  Fixed,  // the value of the first key at or after the time, no blending
};

class Gradient {
 public:
  Gradient() = default;
  Gradient(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas,
           GradientMode mode = GradientMode::Blend);
  // Two colours, alpha taken from their fourth component.
  static Gradient TwoColors(const glm::vec4& from, const glm::vec4& to);

  void SetKeys(std::vector<GradientColorKey> colors, std::vector<GradientAlphaKey> alphas);
  const std::vector<GradientColorKey>& colorKeys() const { return colors_; }
  const std::vector<GradientAlphaKey>& alphaKeys() const { return alphas_; }
  GradientMode mode() const { return mode_; }
  void SetMode(GradientMode m) { mode_ = m; }

  // No colour keys reads as white, no alpha keys as opaque.
  glm::vec4 Evaluate(float t) const;

 private:
  std::vector<GradientColorKey> colors_;
  std::vector<GradientAlphaKey> alphas_;
  GradientMode mode_ = GradientMode::Blend;
};

}  // namespace engine
