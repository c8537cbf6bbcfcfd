#pragma once
// Base of everything drawn: a colour, whether it takes pointers, and a mesh
// in local coordinates that is rebuilt only when its inputs change. Drawing
// and hit testing read this state; nothing here needs a window.
#include <cstdint>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIMesh.h"

namespace engine {
class Texture;
}

namespace engine::ui {

class Graphic : public UIBehaviour {
 public:
  Graphic() = default;
  Graphic(const Graphic& o);

  const glm::vec4& color() const { return color_; }
  void SetColor(const glm::vec4& c);
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { SetColor({color_.r, color_.g, color_.b, a}); }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Whether masks above clip it (on by default). Switched off, the graphic
  // draws whole, for one lifted out of a scrolled list; what is under it is
  // still clipped unless switched off too.
  bool maskable() const { return maskable_; }
  void SetMaskable(bool on) { maskable_ = on; }
  // Multiplies the colour when drawn; owned by selectables' colour transitions.
  const glm::vec4& tint() const { return tint_; }
  void SetTint(const glm::vec4& t) { tint_ = t; }

  // Null for plain colour.
  virtual const Texture* mainTexture() const { return nullptr; }
  // Whether a point (screen pixels) inside the element's rectangle hits it.
  virtual bool Raycast(glm::vec2 screenPoint) const;

  // Local geometry, rebuilt first when out of date.
  const UIMesh& mesh() const;
  uint64_t meshStamp() const;
  // Geometry in screen pixels with final colours, for a group alpha; cached.
  const std::vector<UIVertex>& ScreenVertices(float groupAlpha, Rect* bounds) const;
  void SetVerticesDirty() { meshDirty_ = true; }

  uint32_t uiKind() const override { return kUIGraphic; }

 protected:
  // `rect` is the local rectangle; `scale` the canvas scale factor (for pixel-exact detail).
  virtual void PopulateMesh(UIMesh& out, const Rect& rect, float scale) const = 0;
  // True when something outside the graphic's own fields (an atlas) invalidated the mesh.
  virtual bool MeshInputsChanged() const { return false; }

 private:
  glm::vec4 color_{1, 1, 1, 1};
  glm::vec4 tint_{1, 1, 1, 1};
  bool raycastTarget_ = true;
  bool maskable_ = true;

  mutable UIMesh mesh_;
  mutable bool meshDirty_ = true;
  mutable Rect meshRect_;
  mutable float meshScale_ = 0.0f;
  mutable uint64_t meshStamp_ = 0;

  mutable std::vector<UIVertex> screen_;
  mutable Rect screenBounds_;
  mutable uint64_t screenMesh_ = 0;
  mutable uint64_t screenLayout_ = 0;
  mutable glm::vec4 screenColor_{-1.0f};
};

}  // namespace engine::ui
