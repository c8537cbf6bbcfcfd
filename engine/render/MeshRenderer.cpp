/*
 * Chooses which material a renderer draws with and finds the mesh filter beside it. Setters go
 * through material(), which creates the private instance on demand; from then on renderMaterial()
 * returns that instance until SetSharedMaterial drops it. Enabling and disabling keep the live
 * list that drawing code walks.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/LiveRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"

namespace engine {

MeshRenderer::MeshRenderer(std::shared_ptr<Material> material) : shared_(std::move(material)) {}

// The original's instance, if any, becomes the copy's shared material, so both look alike and the
// copy clones on its own first change. filter_ is left out because the copy must find the filter
// on its own object.
MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Component(other),
      sortingOrder(other.sortingOrder),
      shared_(other.instance_ ? other.instance_ : other.shared_) {}

// Removes itself here as well as in OnDisable, so the live list is not left with a dangling
// pointer.
MeshRenderer::~MeshRenderer() {
  LiveRegistry<MeshRenderer>::Remove(this);
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  shared_ = std::move(material);
  instance_.reset();
}

// Do not hold on to the reference across SetSharedMaterial, which releases the instance.
Material& MeshRenderer::material() {
  if (!instance_) instance_ = shared_ ? shared_->Clone() : std::make_shared<Material>();
  return *instance_;
}

void MeshRenderer::SetFloat(std::string_view property, float value) {
  material().SetFloat(property, value);
}
void MeshRenderer::SetColor(std::string_view property, const glm::vec4& value) {
  material().SetColor(property, value);
}
void MeshRenderer::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
  material().SetTexture(property, std::move(texture));
}

const Material* MeshRenderer::renderMaterial() const {
  return instance_ ? instance_.get() : shared_.get();
}

MeshFilter* MeshRenderer::filter() const {
  MeshFilter* f = filter_.get();
  // Looks again when nothing is cached or the cached filter is being destroyed. A null result is
  // therefore not final: a filter added later is found on the next call.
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
