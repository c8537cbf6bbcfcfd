/*
 * Moves a content rectangle inside a view in answer to drags, wheel steps and leftover velocity.
 * UpdateBounds measures both in the view's local space, CalculateOffset tells how far a planned
 * move would overshoot an end, and SetContentAnchoredPosition applies the result. CalculateOffset
 * reads the cached bounds as they are, so its callers refresh them first. LateUpdate runs the
 * glide or spring while no drag is on, measures the speed of a drag for the later glide, and
 * raises onValueChanged when bounds or position differ from its last snapshot.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

// Turns an overshoot into the smaller one that is shown, keeping its sign. The result stays below
// viewSize: 100 past the end of a 400 view gives (1 - 1 / 1.1375) * 400, about 48.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

// Copies the settings but no running state: the copy starts at rest, without a drag or snapshot
// and with an empty onValueChanged. The two references name the source's objects until OnCloned
// passes them to the map.
ScrollRect::ScrollRect(const ScrollRect& o)
    : UIBehaviour(o),
      IInitializePotentialDragHandler(o),
      IBeginDragHandler(o),
      IDragHandler(o),
      IEndDragHandler(o),
      IScrollHandler(o),
      content_(o.content_),
      viewport_(o.viewport_),
      horizontal_(o.horizontal_),
      vertical_(o.vertical_),
      movement_(o.movement_),
      elasticity_(o.elasticity_),
      inertia_(o.inertia_),
      deceleration_(o.deceleration_),
      sensitivity_(o.sensitivity_) {}

void ScrollRect::OnCloned(const CloneMap& map) {
  map.Remap(content_);
  map.Remap(viewport_);
}

void ScrollRect::SetContent(RectTransform* c) {
  content_ = c;
  // Without a snapshot the next LateUpdate records the new content's state and raises no event for
  // the swap.
  hasPrev_ = false;
}
void ScrollRect::SetViewport(RectTransform* v) {
  viewport_ = v;
}
RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return rectTransform();
}
void ScrollRect::SetDecelerationRate(float r) {
  deceleration_ = std::clamp(r, 0.0f, 1.0f);
}

void ScrollRect::OnUIDisable() {
  dragging_ = false;
  velocity_ = {0, 0};
}

void ScrollRect::UpdateBounds() const {
  RectTransform* view = viewport();
  RectTransform* content = content_.get();
  viewBounds_ = view ? view->rect() : Rect{};
  if (!content || !view) {
    contentBounds_ = {};
    return;
  }
  // The content's corners in the viewport's local space.
  glm::vec2 corners[4];
  content->GetCanvasCorners(corners);
  Affine2 toView = view->localToCanvas().Inverse();
  glm::vec2 lo = toView.Apply(corners[0]), hi = lo;
  for (int i = 1; i < 4; ++i) {
    glm::vec2 p = toView.Apply(corners[i]);
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // Content smaller than the view is treated as filling it, placed by its pivot.
  glm::vec2 size = hi - lo, centre = (lo + hi) * 0.5f;
  // With a 300 tall view, 100 tall content and pivot y 1, excess is 200: the centre drops by 100
  // and the size becomes 300, so the top edge stays where it was.
  glm::vec2 excess = viewBounds_.size() - size;
  glm::vec2 pivot = content->pivot();
  for (int a = 0; a < 2; ++a)
    if (excess[a] > 0) {
      centre[a] -= excess[a] * (pivot[a] - 0.5f);
      size[a] = viewBounds_.size()[a];
    }
  contentBounds_ = Rect::MinMax(centre - size * 0.5f, centre + size * 0.5f);
}

// Returns the correction to add after a move by delta so that no gap shows on an enabled axis.
// With a view from 0 to 100 and content from 0 to 300, delta.x 20 puts the left edge at 20 and
// gives -20. The left and top ends are tested first and win if both would show a gap.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
  glm::vec2 offset{0, 0};
  if (movement_ == MovementType::Unrestricted) return offset;
  glm::vec2 min = contentBounds_.min(), max = contentBounds_.max();
  if (horizontal_) {
    min.x += delta.x;
    max.x += delta.x;
    if (min.x > viewBounds_.xMin())
      offset.x = viewBounds_.xMin() - min.x;
    else if (max.x < viewBounds_.xMax())
      offset.x = viewBounds_.xMax() - max.x;
  }
  if (vertical_) {
    min.y += delta.y;
    max.y += delta.y;
    if (max.y < viewBounds_.yMax())
      offset.y = viewBounds_.yMax() - max.y;
    else if (min.y > viewBounds_.yMin())
      offset.y = viewBounds_.yMin() - min.y;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 p) {
  RectTransform* content = content_.get();
  if (!content) return;
  glm::vec2 cur = content->anchoredPosition();
  if (!horizontal_) p.x = cur.x;
  if (!vertical_) p.y = cur.y;
  if (p != cur) {
    content->SetAnchoredPosition(p);
    UpdateBounds();
  }
}

bool ScrollRect::LocalCursor(glm::vec2 screen, glm::vec2* out) const {
  RectTransform* view = viewport();
  if (!view) return false;
  *out = view->ScreenToLocal(screen);
  return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
  velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (!content_) return;
  UpdateBounds();
  // Start from the press, so the content follows the finger from where it went down.
  if (!LocalCursor(e.pressPosition, &pointerStart_)) return;
  contentStart_ = content_->anchoredPosition();
  // Set last, so OnDrag stays idle unless both start points were stored.
  dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!dragging_ || !content_) return;
  glm::vec2 local;
  if (!LocalCursor(e.position, &local)) return;
  UpdateBounds();
  // Worked out from the start points each time, so the damping below does not build up from event
  // to event.
  glm::vec2 position = contentStart_ + (local - pointerStart_);
  glm::vec2 offset = CalculateOffset(position - content_->anchoredPosition());
  // Puts the content exactly on its end; Elastic then gives part of the overshoot back. With
  // offset.x -100 and a 400 wide view, it ends about 48 past the end.
  position += offset;
  if (movement_ == MovementType::Elastic) {
    if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
  dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (!content_) return;
  UpdateBounds();
  glm::vec2 delta = e.scrollDelta;
  // Wheel up moves the content down, to show what is above.
  delta.y *= -1.0f;
  if (vertical_ && !horizontal_) {
    if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (horizontal_ && !vertical_) {
    if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  glm::vec2 position = content_->anchoredPosition() + delta * sensitivity_;
  if (movement_ != MovementType::Unrestricted)
    position += CalculateOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = content_.get();
  if (!content) return;
  UpdateBounds();
  float dt = Time::unscaledDeltaTime();
  glm::vec2 offset = CalculateOffset({0, 0});
  if (dt > 0.0f && !dragging_ && (offset != glm::vec2(0) || velocity_ != glm::vec2(0))) {
    glm::vec2 position = content->anchoredPosition();
    for (int a = 0; a < 2; ++a) {
      // SmoothDamp heads for the end position and keeps its speed in velocity_, so a glide that
      // crosses the end flows into the spring. Speeds below 1 become 0 so that the motion comes to
      // rest.
      if (movement_ == MovementType::Elastic && offset[a] != 0) {
        float speed = velocity_[a];
        position[a] = SmoothDamp(position[a], position[a] + offset[a], &speed, elasticity_, dt);
        if (std::abs(speed) < 1.0f) speed = 0.0f;
        velocity_[a] = speed;
      } else if (inertia_) {
        // deceleration_ is the share of speed left after one second, whatever the frame rate: at
        // 0.135, 1000 units per second drop to 135.
        velocity_[a] *= std::pow(deceleration_, dt);
        if (std::abs(velocity_[a]) < 1.0f) velocity_[a] = 0.0f;
        position[a] += velocity_[a] * dt;
      } else {
        velocity_[a] = 0.0f;
      }
    }
    if (movement_ == MovementType::Clamped) {
      offset = CalculateOffset(position - content->anchoredPosition());
      position += offset;
    }
    SetContentAnchoredPosition(position);
  }
  if (dragging_ && inertia_ && dt > 0.0f) {
    glm::vec2 now = (content->anchoredPosition() - prevPosition_) / dt;
    // Blends towards the latest speed, 16% at a dt of 0.016, so one uneven frame does not decide
    // the throw; the cap prevents overshooting when dt exceeds 0.1.
    velocity_ = velocity_ + (now - velocity_) * std::min(dt * 10.0f, 1.0f);
  }
  if (!hasPrev_ || viewBounds_ != prevViewBounds_ || contentBounds_ != prevContentBounds_ ||
      content->anchoredPosition() != prevPosition_) {
    // The first pass just stores the snapshot. The event goes out after storing, so a move made by
    // a listener is noticed by the next LateUpdate.
    bool report = hasPrev_;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = content->anchoredPosition();
    hasPrev_ = true;
    if (report) onValueChanged.Raise(normalizedPosition());
  }
}

float ScrollRect::NormalizedOn(int axis) const {
  UpdateBounds();
  float content = contentBounds_.size()[axis], view = viewBounds_.size()[axis];
  if (content <= view + 0.001f)
    return viewBounds_.min()[axis] > contentBounds_.min()[axis] ? 1.0f : 0.0f;
  return (viewBounds_.min()[axis] - contentBounds_.min()[axis]) / (content - view);
}

glm::vec2 ScrollRect::normalizedPosition() const {
  return {NormalizedOn(0), NormalizedOn(1)};
}

void ScrollRect::SetNormalizedPosition(glm::vec2 p) {
  SetNormalizedOn(p.x, 0);
  SetNormalizedOn(p.y, 1);
}

// Inverse of NormalizedOn: with 300 hidden units, value 0.5 places the content's lower edge 150
// before the view's. It writes the position directly, so it also moves an axis that is switched
// off.
void ScrollRect::SetNormalizedOn(float value, int axis) {
  RectTransform* content = content_.get();
  if (!content) return;
  UpdateBounds();
  float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
  float wantMin = viewBounds_.min()[axis] - value * hidden;
  glm::vec2 pos = content->anchoredPosition();
  float delta = wantMin - contentBounds_.min()[axis];
  if (std::abs(delta) > 0.01f) {
    pos[axis] += delta;
    content->SetAnchoredPosition(pos);
    UpdateBounds();
  }
  velocity_[axis] = 0.0f;
}

}  // namespace engine::ui
