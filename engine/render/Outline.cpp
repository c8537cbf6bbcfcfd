/*
 * Turns outline components and outline properties on materials into draw entries for the
 * renderers. CollectDraws walks the live outlines first, then the live mesh renderers, and appends
 * to two parallel lists: entry i of `layers` is the object layer of entry i of `draws`. Both
 * sources leave out renderers that are inactive or have no triangles.
 */
#include "engine/render/Outline.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/LiveRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {

namespace {
// Null is the one answer for every reason not to draw: no renderer, an inactive one, no filter, no
// mesh or a mesh without indices. Callers can pass a null renderer straight in.
const Mesh* DrawableMesh(const MeshRenderer* r) {
  if (!r || !r->isActiveAndEnabled()) return nullptr;
  MeshFilter* f = r->filter();
  const Mesh* mesh = f ? f->mesh().get() : nullptr;
  return mesh && mesh->indexCount() > 0 ? mesh : nullptr;
}
}  // namespace

Outline::Outline(const Outline& other)
    : Component(other),
      color(other.color),
      width(other.width),
      renderStyle(other.renderStyle),
      front(other.front),
      back(other.back),
      fill(other.fill) {
  // The fill material is duplicated so that a later SetFillColor on one outline does not recolour
  // the other. The renderer list is not copied, so the copy starts with the MeshRenderer on its
  // own object.
  if (other.fillMaterial_) fillMaterial_ = std::make_shared<Material>(*other.fillMaterial_);
}

Outline::~Outline() {
  LiveRegistry<Outline>::Remove(this);
}
const std::vector<Outline*>& Outline::Live() {
  return LiveRegistry<Outline>::items();
}
void Outline::OnEnable() {
  LiveRegistry<Outline>::Add(this);
}
void Outline::OnDisable() {
  LiveRegistry<Outline>::Remove(this);
}

// The first renderer added replaces the default of outlining the object's own. Duplicates are
// kept, and each one draws again.
void Outline::AddRenderer(MeshRenderer* renderer) {
  if (renderer) renderers_.emplace_back(renderer);
}

Material& Outline::FillMaterial() {
  if (!fillMaterial_) {
    fillMaterial_ = std::make_shared<Material>();
    // Starts fully transparent, and AppendDraws skips a fill with zero alpha, so merely asking for
    // the material makes nothing visible.
    fillMaterial_->SetColor(kFillColorProperty, glm::vec4(0.0f));
  }
  return *fillMaterial_;
}

// Gives the same transparent default without creating the material, which lets const code such as
// AppendDraws ask for it.
glm::vec4 Outline::FillColor() const {
  return fillMaterial_ ? fillMaterial_->GetColor(kFillColorProperty) : glm::vec4(0.0f);
}

void Outline::SetFillColor(const glm::vec4& c) {
  FillMaterial().SetColor(kFillColorProperty, c);
}

void Outline::AppendDraws(std::vector<OutlineDraw>& draws, std::vector<int>& layers) const {
  auto add = [&](const MeshRenderer* r) {
    const Mesh* mesh = DrawableMesh(r);
    if (!mesh) return;
    const glm::mat4& model = r->transform().localToWorldMatrix();
    const int layer = r->gameObject().layer();
    // The only place this function appends, which keeps the two lists equally long.
    auto push = [&](const OutlineDraw& d) {
      draws.push_back(d);
      layers.push_back(layer);
    };
    // One renderer yields a single outline in this style, or up to two in the other. The fill
    // comes on top in both: front, back and a visible fill make three entries.
    if (renderStyle == OutlineRenderStyle::SinglePass) {
      push(OutlineDraw{mesh, model, color, width});
    } else {
      if (front.enabled) push(OutlineDraw{mesh, model, front.color, front.width});
      if (back.enabled) {
        OutlineDraw d{mesh, model, back.color, back.width};
        d.kind = OutlineDraw::Kind::Hidden;
        push(d);
      }
    }
    const glm::vec4 fillColor = FillColor();
    if (fill && fillColor.a > 0.0f) {
      OutlineDraw d{mesh, model, fillColor, 0.0f};
      d.kind = OutlineDraw::Kind::Fill;
      push(d);
    }
  };
  if (renderers_.empty()) {
    add(GetComponent<MeshRenderer>());
    return;
  }
  for (const Ref<MeshRenderer>& r : renderers_) add(r.get());
}

void Outline::CollectDraws(std::vector<OutlineDraw>& draws, std::vector<int>& layers) {
  // A renderer that is covered by an Outline and also has the material properties gets draws from
  // both loops.
  for (const Outline* o : Live()) o->AppendDraws(draws, layers);
  for (const MeshRenderer* r : MeshRenderer::Live()) {
    const Material* m = r->renderMaterial();
    if (!m || !m->HasFloat(kMaterialWidthProperty)) continue;
    const float w = m->GetFloat(kMaterialWidthProperty);
    // Written this way round so that a NaN width is skipped along with zero and negative ones.
    if (!(w > 0.0f)) continue;
    const Mesh* mesh = DrawableMesh(r);
    if (!mesh) continue;
    // A material that sets only the width gets an opaque black outline.
    const glm::vec4 c = m->HasColor(kMaterialColorProperty) ? m->GetColor(kMaterialColorProperty)
                                                            : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
    draws.push_back(OutlineDraw{mesh, r->transform().localToWorldMatrix(), c, w});
    layers.push_back(r->gameObject().layer());
  }
}

}  // namespace engine
