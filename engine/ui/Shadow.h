#pragma once
// Mesh effects on the graphic of the same object: Shadow draws a copy of the
// graphic's triangles under it, moved by `effectDistance` (canvas units, y up)
// in `effectColor`; Outline draws four such copies, one towards each corner,
// which makes a rim. The copies keep their own colour and take only the
// graphic's alpha (and, with `useGraphicAlpha`, each vertex's alpha).
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIMesh.h"

namespace engine::ui {

class Graphic;

class BaseMeshEffect : public UIBehaviour {
 public:
  // Called on the graphic's freshly populated mesh.
  virtual void ModifyMesh(UIMesh& mesh) const = 0;

 protected:
  void OnUIEnable() override { SetGraphicDirty(); }
  void OnUIDisable() override { SetGraphicDirty(); }
  void SetGraphicDirty() const;
};

class Shadow : public BaseMeshEffect {
 public:
  const glm::vec4& effectColor() const { return effectColor_; }
  void SetEffectColor(const glm::vec4& c);
  glm::vec2 effectDistance() const { return effectDistance_; }
  void SetEffectDistance(glm::vec2 d);
  bool useGraphicAlpha() const { return useGraphicAlpha_; }
  void SetUseGraphicAlpha(bool on);

  void ModifyMesh(UIMesh& mesh) const override;

 protected:
  // The copies' offsets, drawn in this order under the graphic.
  virtual std::vector<glm::vec2> Offsets() const { return {effectDistance_}; }

 private:
  glm::vec4 effectColor_{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 effectDistance_{1.0f, -1.0f};
  bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {
 protected:
  std::vector<glm::vec2> Offsets() const override;
};

}  // namespace engine::ui
