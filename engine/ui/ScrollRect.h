#pragma once
// A scroll view: dragging (or the wheel) moves `content` inside `viewport`
// (this element when none is set), vertically and/or horizontally. Released,
// it glides on and slows by `decelerationRate` per second; past an end it
// springs back (Elastic), stops dead (Clamped) or goes on (Unrestricted).
// normalizedPosition is 0..1 per axis: 0 left / bottom, 1 right / top.
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  ScrollRect() = default;
  ScrollRect(const ScrollRect& o);

  RectTransform* content() const { return content_.get(); }
  void SetContent(RectTransform* c);
  RectTransform* viewport() const;
  void SetViewport(RectTransform* v);
  bool horizontal() const { return horizontal_; }
  bool vertical() const { return vertical_; }
  void SetHorizontal(bool on) { horizontal_ = on; }
  void SetVertical(bool on) { vertical_ = on; }
  MovementType movementType() const { return movement_; }
  void SetMovementType(MovementType m) { movement_ = m; }
  float elasticity() const { return elasticity_; }
  void SetElasticity(float seconds) { elasticity_ = seconds; }
  bool inertia() const { return inertia_; }
  void SetInertia(bool on) { inertia_ = on; }
  float decelerationRate() const { return deceleration_; }
  void SetDecelerationRate(float r);
  // Canvas units per wheel step.
  float scrollSensitivity() const { return sensitivity_; }
  void SetScrollSensitivity(float s) { sensitivity_ = s; }

  glm::vec2 velocity() const { return velocity_; }
  void SetVelocity(glm::vec2 v) { velocity_ = v; }
  void StopMovement() { velocity_ = {0, 0}; }
  bool dragging() const { return dragging_; }

  glm::vec2 normalizedPosition() const;
  float horizontalNormalizedPosition() const { return NormalizedOn(0); }
  float verticalNormalizedPosition() const { return NormalizedOn(1); }
  // Jumps there at once and stops any glide on that axis.
  void SetNormalizedPosition(glm::vec2 p);
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedOn(v, 0); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedOn(v, 1); }

  UIEvent<glm::vec2> onValueChanged;  // normalizedPosition

  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void OnScroll(PointerEventData& e) override;
  void LateUpdate() override;
  void OnCloned(const CloneMap& map) override;

 protected:
  void OnUIDisable() override;

 private:
  float NormalizedOn(int axis) const;
  void SetNormalizedOn(float value, int axis);
  void UpdateBounds() const;
  glm::vec2 CalculateOffset(glm::vec2 delta) const;
  void SetContentAnchoredPosition(glm::vec2 p);
  bool LocalCursor(glm::vec2 screen, glm::vec2* out) const;

  Ref<RectTransform> content_;
  Ref<RectTransform> viewport_;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movement_ = MovementType::Elastic;
  float elasticity_ = 0.1f;
  bool inertia_ = true;
  float deceleration_ = 0.135f;
  float sensitivity_ = 60.0f;

  glm::vec2 velocity_{0, 0};
  bool dragging_ = false;
  glm::vec2 pointerStart_{0, 0};
  glm::vec2 contentStart_{0, 0};
  glm::vec2 prevPosition_{0, 0};
  Rect prevContentBounds_, prevViewBounds_;
  bool hasPrev_ = false;
  mutable Rect viewBounds_, contentBounds_;
};

}  // namespace engine::ui
