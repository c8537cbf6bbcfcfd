/*
 * Keeps two components on the depth camera's object, one for its depth-texture mode and one
 * full-screen pass. Start and OnEnable lead to Apply(true), which adds whichever is missing and
 * switches both on. OnDisable only switches them off, and OnDestroy removes them.
 */
#include "game/puzzle/DepthTextureRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/PostRenderPass.h"

namespace game {

std::shared_ptr<engine::Material> DepthTextureRenderer::MakeContactShadeMaterial() {
  auto m = std::make_shared<engine::Material>(engine::ShaderKind::Unlit, "ContactShade");
  m->SetFloat("_Strength", engine::FullScreenPass::kDefaultStrength);
  m->SetFloat("_Range", engine::FullScreenPass::kDefaultRange);
  m->SetFloat("_Radius", engine::FullScreenPass::kDefaultRadius);
  return m;
}

void DepthTextureRenderer::OnCloned(const engine::CloneMap& map) {
  map.Remap(depthCamera);
}

void DepthTextureRenderer::Start() {
  started_ = true;
  Apply(true);
}

void DepthTextureRenderer::OnEnable() {
  // Before Start has run this does nothing; Start then applies the effect itself.
  if (started_) Apply(true);
}

void DepthTextureRenderer::OnDisable() {
  Apply(false);
}

void DepthTextureRenderer::OnDestroy() {
  // These sit on the camera's object, which may outlive this component.
  if (engine::CameraDepthTexture* m = mode_.get()) engine::Destroy(m);
  if (engine::FullScreenPass* p = pass_.get()) engine::Destroy(p);
}

void DepthTextureRenderer::Apply(bool on) {
  engine::Camera* cam = depthCamera.get();
  if (!cam) return;
  engine::GameObject& go = cam->gameObject();
  if (on) {
    if (!mode_) mode_ = go.AddComponent<engine::CameraDepthTexture>();
    if (!pass_) pass_ = go.AddComponent<engine::FullScreenPass>(depthMaterial);
    pass_->material = depthMaterial;
  }
  if (mode_) mode_->SetEnabled(on);
  if (pass_) pass_->SetEnabled(on);
}

}  // namespace game
