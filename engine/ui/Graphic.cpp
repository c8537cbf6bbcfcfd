/*
 * Caches geometry in two stages. mesh() rebuilds the local mesh when its rectangle, scale or other
 * inputs change and gives it a new stamp. ScreenVertices compares that stamp, the layout stamp and
 * the final colour to decide whether to transform the vertices again.
 */
#include "engine/ui/Graphic.h"

#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UIStamp.h"

namespace engine::ui {

// The caches are not copied; meshDirty_ starts true, so the copy builds its own mesh.
Graphic::Graphic(const Graphic& o)
    : UIBehaviour(o),
      color_(o.color_),
      tint_(o.tint_),
      raycastTarget_(o.raycastTarget_),
      maskable_(o.maskable_) {}

void Graphic::SetColor(const glm::vec4& c) {
  // The mesh stays clean, because ScreenVertices applies the colour.
  color_ = c;
}

bool Graphic::Raycast(glm::vec2 screenPoint) const {
  const RectTransform* rt = rectTransform();
  return rt && rt->ContainsScreenPoint(screenPoint);
}

const UIMesh& Graphic::mesh() const {
  const RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  float s = rt ? rt->scaleFactor() : 1.0f;
  if (meshDirty_ || r != meshRect_ || s != meshScale_ || MeshInputsChanged()) {
    mesh_.Clear();
    PopulateMesh(mesh_, r, s);
    // Effects on this object (a shadow, an outline), in the order added.
    for (const BaseMeshEffect* e : gameObject().GetComponents<BaseMeshEffect>())
      if (e->isActiveAndEnabled()) e->ModifyMesh(mesh_);
    meshRect_ = r;
    meshScale_ = s;
    meshDirty_ = false;
    meshStamp_ = NextUIStamp();
  }
  return mesh_;
}

uint64_t Graphic::meshStamp() const {
  // Brings meshStamp_ up to date before it is returned.
  mesh();
  return meshStamp_;
}

const std::vector<UIVertex>& Graphic::ScreenVertices(float groupAlpha, Rect* bounds) const {
  const UIMesh& m = mesh();
  const RectTransform* rt = rectTransform();
  uint64_t ls = rt ? rt->layoutStamp() : 0;
  glm::vec4 c = color_ * tint_;
  // Group alpha becomes part of the compared colour, so a fade refreshes the vertices.
  c.a *= groupAlpha;
  if (screenMesh_ != meshStamp_ || screenLayout_ != ls || c != screenColor_) {
    Affine2 map = rt ? rt->localToCanvas() : Affine2{};
    float s = rt ? rt->scaleFactor() : 1.0f;
    // Both parts need scaling to get from canvas units to pixels: at scale 2, (10, 5) lands on
    // (20, 10).
    map.m *= s;
    map.t *= s;
    screen_.resize(m.vertices.size());
    glm::vec2 lo{0}, hi{0};
    for (size_t i = 0; i < m.vertices.size(); ++i) {
      const UIVertex& v = m.vertices[i];
      UIVertex& o = screen_[i];
      o.position = map.Apply(v.position);
      o.uv = v.uv;
      // Such a vertex keeps its own RGB and only fades: alpha 0.5 under c.a 0.5 gives 0.25.
      if (!m.ownColor.empty() && m.ownColor[i])
        o.color = {v.color.r, v.color.g, v.color.b, v.color.a * c.a};
      else
        o.color = v.color * c;
      if (i == 0) {
        // Starting from the first vertex keeps the origin out of the bounds.
        lo = hi = o.position;
      } else {
        lo = glm::min(lo, o.position);
        hi = glm::max(hi, o.position);
      }
    }
    screenBounds_ = Rect::MinMax(lo, hi);
    screenMesh_ = meshStamp_;
    screenLayout_ = ls;
    screenColor_ = c;
  }
  if (bounds) *bounds = screenBounds_;
  return screen_;
}

}  // namespace engine::ui
