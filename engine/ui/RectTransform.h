#pragma once
// Placement of an interface element inside its parent's rectangle.
//
// Units are canvas units (screen pixels divided by the canvas scale factor),
// y up. The anchors are fractions of the parent's rectangle; where they meet,
// the element has a fixed size (`sizeDelta`) at `anchoredPosition` from the
// anchor point, and where they differ it stretches with the parent, with
// `sizeDelta` added. `anchoredPosition` is the pivot's offset from the anchor
// reference point (the anchors' rectangle interpolated at the pivot). Scale and
// rotation about z come from the object's Transform; its position is ignored.
//
// World placement is computed lazily: setters only mark the element, and a
// read recomputes what changed up the parent chain.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"

namespace engine {
class Transform;
}

namespace engine::ui {

class UIBehaviour;
class Canvas;
class CanvasGroup;
class Graphic;
class Clipper;
class UIInputBlocker;
class LayoutGroup;
class CanvasScaler;

// While one is alive, a placement checked once is trusted until the scope
// ends (or anything is moved), so drawing and hit testing check each element
// once instead of once per question. Scopes nest.
class LayoutReadScope {
 public:
  LayoutReadScope();
  ~LayoutReadScope();
  LayoutReadScope(const LayoutReadScope&) = delete;
  LayoutReadScope& operator=(const LayoutReadScope&) = delete;
};

class RectTransform final : public Component {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

  RectTransform() = default;
  RectTransform(const RectTransform& o);

  // The RectTransform of an object, found without a dynamic cast.
  static RectTransform* Of(const GameObject& go);
  static RectTransform* Of(const Transform& t);

  glm::vec2 anchorMin() const { return anchorMin_; }
  glm::vec2 anchorMax() const { return anchorMax_; }
  glm::vec2 pivot() const { return pivot_; }
  glm::vec2 anchoredPosition() const { return anchoredPosition_; }
  glm::vec2 sizeDelta() const { return sizeDelta_; }
  // Lower-left and upper-right corners relative to their anchors.
  glm::vec2 offsetMin() const { return anchoredPosition_ - sizeDelta_ * pivot_; }
  glm::vec2 offsetMax() const { return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_); }

  void SetAnchorMin(glm::vec2 v);
  void SetAnchorMax(glm::vec2 v);
  void SetAnchors(glm::vec2 min, glm::vec2 max);
  // Keeps anchoredPosition, so the rectangle moves around the new pivot.
  void SetPivot(glm::vec2 v);
  void SetAnchoredPosition(glm::vec2 v);
  void SetAnchoredPositionX(float x) { SetAnchoredPosition({x, anchoredPosition_.y}); }
  void SetAnchoredPositionY(float y) { SetAnchoredPosition({anchoredPosition_.x, y}); }
  void SetSizeDelta(glm::vec2 v);
  void SetOffsetMin(glm::vec2 v);
  void SetOffsetMax(glm::vec2 v);
  // Stretches over the whole parent, inset by the given offsets.
  void SetStretch(glm::vec2 offsetMin = {0, 0}, glm::vec2 offsetMax = {0, 0});

  // Size along one axis, keeping the anchors (sizeDelta absorbs the difference).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to one parent edge, `inset` away from it, with `size` along that axis.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // Local rectangle, relative to the pivot.
  Rect rect() const;
  // The map from local coordinates to canvas units.
  const Affine2& localToCanvas() const;
  // Corners in canvas units: bottom-left, top-left, top-right, bottom-right.
  void GetCanvasCorners(glm::vec2 out[4]) const;
  // Bounds of the corners in canvas units / in screen pixels.
  Rect canvasRect() const;
  Rect screenRect() const;
  void GetScreenCorners(glm::vec2 out[4]) const;
  glm::vec2 LocalToScreen(glm::vec2 local) const;
  glm::vec2 ScreenToLocal(glm::vec2 screen) const;
  bool ContainsScreenPoint(glm::vec2 screen) const;

  // Parent element (null at a canvas root or without one).
  RectTransform* parentRect() const;
  // The canvas this element belongs to (its own at the root), or null.
  Canvas* canvas() const;
  // Canvas units to screen pixels (1 outside a canvas).
  float scaleFactor() const;
  // Changes whenever the element's placement or size may have changed.
  uint64_t layoutStamp() const;

  // Registered live components of this object.
  Graphic* graphic() const { return graphic_; }
  CanvasGroup* canvasGroup() const { return group_; }
  Clipper* clipper() const { return clipper_; }
  UIInputBlocker* inputBlocker() const { return blocker_; }
  LayoutGroup* layoutGroup() const { return layoutGroup_; }
  Canvas* ownCanvas() const { return ownCanvas_; }
  CanvasScaler* canvasScaler() const { return scaler_; }
  const std::vector<UIBehaviour*>& members() const { return members_; }
  bool hasLayoutController() const { return layoutGroup_ || selfControllers_ > 0; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class UIBehaviour;
  void Register(UIBehaviour* b);
  void Unregister(UIBehaviour* b);
  void RefreshSlots();
  void Changed(bool sizeChanged);
  void EnsureLayout() const;

  glm::vec2 anchorMin_{0.5f, 0.5f};
  glm::vec2 anchorMax_{0.5f, 0.5f};
  glm::vec2 pivot_{0.5f, 0.5f};
  glm::vec2 anchoredPosition_{0.0f, 0.0f};
  glm::vec2 sizeDelta_{100.0f, 100.0f};

  std::vector<UIBehaviour*> members_;
  Graphic* graphic_ = nullptr;
  CanvasGroup* group_ = nullptr;
  Clipper* clipper_ = nullptr;
  UIInputBlocker* blocker_ = nullptr;
  LayoutGroup* layoutGroup_ = nullptr;
  Canvas* ownCanvas_ = nullptr;
  CanvasScaler* scaler_ = nullptr;
  int selfControllers_ = 0;

  // Lazily computed placement and what it was computed from.
  mutable bool dirty_ = true;
  mutable Rect rect_;
  mutable Affine2 toCanvas_;
  mutable Rect canvasBounds_;  // bounds of the corners, canvas units
  mutable Canvas* canvas_ = nullptr;
  mutable float scale_ = 1.0f;
  mutable uint64_t stamp_ = 0;
  mutable uint64_t checkedInScope_ = 0;
  mutable const Transform* inParent_ = nullptr;
  mutable Ref<RectTransform> inParentRect_;
  mutable uint64_t inParentStamp_ = 0;
  mutable glm::quat inRotation_{1, 0, 0, 0};
  mutable glm::vec3 inScale_{1, 1, 1};
};

}  // namespace engine::ui
