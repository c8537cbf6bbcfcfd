/*
 * Adds displaced, recoloured copies of a graphic's triangles to its mesh. The setters mark the
 * graphic's vertices dirty so that a change shows, and ModifyMesh replaces the mesh it is given,
 * asking Offsets where the copies go.
 */
#include "engine/ui/Shadow.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

void BaseMeshEffect::SetGraphicDirty() const {
  if (Graphic* g = gameObject().GetComponent<Graphic>()) g->SetVerticesDirty();
}

void Shadow::SetEffectColor(const glm::vec4& c) {
  effectColor_ = c;
  SetGraphicDirty();
}

void Shadow::SetEffectDistance(glm::vec2 d) {
  effectDistance_ = d;
  SetGraphicDirty();
}

void Shadow::SetUseGraphicAlpha(bool on) {
  useGraphicAlpha_ = on;
  SetGraphicDirty();
}

void Shadow::ModifyMesh(UIMesh& mesh) const {
  const size_t n = mesh.vertices.size();
  if (n == 0) return;
  const std::vector<glm::vec2> offsets = Offsets();
  UIMesh out;
  out.vertices.reserve(n * (offsets.size() + 1));
  out.indices.reserve(mesh.indices.size() * (offsets.size() + 1));
  out.ownColor.reserve(out.vertices.capacity());
  for (glm::vec2 d : offsets) {
    // Each copy's indices are shifted to its own vertices: for a 4-vertex quad with Outline, the
    // copies start at 0, 4, 8 and 12 and the original at 16.
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (const UIVertex& v : mesh.vertices) {
      glm::vec4 c = effectColor_;
      if (useGraphicAlpha_) c.a *= v.color.a;
      out.vertices.push_back({v.position + d, v.uv, c});
      out.ownColor.push_back(1);
    }
    for (uint32_t i : mesh.indices) out.indices.push_back(base + i);
  }
  // The original goes last so that it is drawn over the copies. ownColor must keep one entry per
  // vertex, hence the zeros when it was empty.
  const auto base = static_cast<uint32_t>(out.vertices.size());
  out.vertices.insert(out.vertices.end(), mesh.vertices.begin(), mesh.vertices.end());
  for (size_t i = 0; i < n; ++i)
    out.ownColor.push_back(mesh.ownColor.empty() ? 0 : mesh.ownColor[i]);
  for (uint32_t i : mesh.indices) out.indices.push_back(base + i);
  mesh = std::move(out);
}

std::vector<glm::vec2> Outline::Offsets() const {
  const glm::vec2 d = effectDistance();
  return {{d.x, d.y}, {d.x, -d.y}, {-d.x, d.y}, {-d.x, -d.y}};
}

}  // namespace engine::ui
