#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/LiveRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) : shared_(std::move(material)) {}

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      shared_(other.instance_ ? other.instance_ : other.shared_) {}

MeshRenderer::~MeshRenderer() {
  LiveRegistry<MeshRenderer>::Remove(this);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  instance_.reset();
}

Material& MeshRenderer::material() {
  if (!instance_) instance_ = shared_ ? shared_->Clone() : std::make_shared<Material>();
  return *instance_;
}

const Material* MeshRenderer::renderMaterial() const {
  return instance_ ? instance_.get() : shared_.get();
}

MeshFilter* MeshRenderer::filter() const {
  MeshFilter* f = filter_.get();
  if (!f || f->isDestroying()) {
    f = GetComponent<MeshFilter>();
    filter_ = f;
  }
  return f;
}

const std::vector<MeshRenderer*>& MeshRenderer::Live() {
  return LiveRegistry<MeshRenderer>::items();
}

void MeshRenderer::OnEnable() {
  LiveRegistry<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
  LiveRegistry<MeshRenderer>::Remove(this);
}

}  // namespace engine
