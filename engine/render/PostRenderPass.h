#pragma once
// Two small per-camera effects, each a component on the camera's object.
//
// CameraDepthTexture: the camera's depth-texture mode. While it is enabled the camera's view
// also leaves its depth in a texture once its opaque pass is drawn, bound as
// "_CameraDepthTexture" for the materials that read it (Material::readsDepthTexture, drawn after
// the opaque pass) and for the view's full-screen pass.
//
// FullScreenPass: after the camera has rendered, a full-screen pass through `material` is drawn
// over the camera's target, alpha blended. The backend's one pass shader today reads the depth
// texture and darkens where a surface lies just behind a nearer one (contact shading); the
// material's floats tune it: "_Strength" (darkest alpha, 0.35), "_Range" (how far behind, in
// world units, a surface still darkens, 1.5) and "_Radius" (pixels looked across, 3).
#include <memory>

#include "engine/core/Component.h"

namespace engine {

class Material;

class CameraDepthTexture : public Component {
 public:
  static constexpr const char* kTextureName = "_CameraDepthTexture";
};

class FullScreenPass : public Component {
 public:
  static constexpr float kDefaultStrength = 0.35f;
  static constexpr float kDefaultRange = 1.5f;
  static constexpr float kDefaultRadius = 3.0f;

  FullScreenPass() = default;
  explicit FullScreenPass(std::shared_ptr<Material> m) : material(std::move(m)) {}

  std::shared_ptr<Material> material;
};

}  // namespace engine
