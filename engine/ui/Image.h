#pragma once
// A coloured rectangle, optionally textured with a sprite: stretched
// (Simple), nine-sliced with the sprite's borders (Sliced), or partly drawn
// (Filled: horizontal, vertical or radial, from a fill origin).
#include <glm/vec2.hpp>

#include "engine/render/RenderTypes.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Values of `fillOrigin` for each method.
  enum OriginHorizontal { kOriginLeft = 0, kOriginRight = 1 };
  enum OriginVertical { kOriginBottom = 0, kOriginTop = 1 };
  enum Origin360 { k360Bottom = 0, k360Right = 1, k360Top = 2, k360Left = 3 };

  // Null when the image is a plain colour.
  const Sprite* sprite() const { return hasSprite_ ? &sprite_ : nullptr; }
  void SetSprite(const Sprite& s);
  void ClearSprite();

  Type type() const { return type_; }
  FillMethod fillMethod() const { return fillMethod_; }
  int fillOrigin() const { return fillOrigin_; }
  bool fillClockwise() const { return fillClockwise_; }
  float fillAmount() const { return fillAmount_; }
  bool fillCenter() const { return fillCenter_; }
  bool preserveAspect() const { return preserveAspect_; }
  // Sprite pixels per canvas unit for the nine-slice borders (2 halves the corners).
  float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }

  void SetType(Type t);
  void SetFillMethod(FillMethod m);
  void SetFillOrigin(int origin);
  void SetFillClockwise(bool cw);
  void SetFillAmount(float amount);  // clamped to 0..1
  void SetFillCenter(bool on);
  void SetPreserveAspect(bool on);
  void SetPixelsPerUnitMultiplier(float m);
  // Sizes the element to the sprite.
  void SetNativeSize();

  const Texture* mainTexture() const override;
  ILayoutElement* layoutElement() override { return this; }
  float preferredSize(int axis) const override;

 protected:
  void PopulateMesh(UIMesh& out, const Rect& rect, float scale) const override;

 private:
  void Dirty() { SetVerticesDirty(); }
  Sprite sprite_;
  bool hasSprite_ = false;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
  bool fillCenter_ = true;
  bool preserveAspect_ = false;
  float ppuMultiplier_ = 1.0f;
};

}  // namespace engine::ui
