#pragma once
// A small effect on a depth camera: when created it puts the camera in its
// depth-texture mode and, after the camera has rendered, has a full-screen
// pass copy the result to the target through `depthMaterial` (ours: a gentle
// darkening where a surface lies just behind a nearer one). Switched off,
// the camera renders as before. The camera settings asset decides whether
// the main scene has one ("contactShading").
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class CameraDepthTexture;
class FullScreenPass;
class Material;
}  // namespace engine

namespace game {

class DepthTextureRenderer : public engine::Component {
 public:
  engine::Ref<engine::Camera> depthCamera;
  std::shared_ptr<engine::Material> depthMaterial;

  // The contact-shading material with its tuning floats.
  static std::shared_ptr<engine::Material> MakeContactShadeMaterial();

  void OnCloned(const engine::CloneMap& map) override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Apply(bool on);

  engine::Ref<engine::CameraDepthTexture> mode_;
  engine::Ref<engine::FullScreenPass> pass_;
  bool started_ = false;
};

}  // namespace game
