/*
 * Turns anchors, pivot, offsets and the Transform's scale and rotation into a rectangle and a map
 * to canvas units. Setters go through Changed, which marks the cache stale and may queue layout;
 * placement reads go through EnsureLayout, which brings the parent up to date first and recomputes
 * only when an input differs. Stamps carry changes downward: a recomputed element takes a new one,
 * and its children compare it with the one they last used. Registered components fill members_,
 * from which RefreshSlots derives the typed pointers.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <glm/common.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Clipper.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIInputBlocker.h"
#include "engine/ui/UIStamp.h"

namespace engine::ui {
namespace {
uint64_t g_scope = 0;  // id of the open read scope, 0 when none
int g_scopeDepth = 0;

Rect BoundsOf(const glm::vec2 c[4]) {
  glm::vec2 lo = c[0], hi = c[0];
  for (int i = 1; i < 4; ++i) {
    lo = glm::min(lo, c[i]);
    hi = glm::max(hi, c[i]);
  }
  return Rect::MinMax(lo, hi);
}
}  // namespace

LayoutReadScope::LayoutReadScope() {
  // Only the outermost scope takes an id; nested ones share it, so checks already made stay valid
  // inside them.
  if (g_scopeDepth++ == 0) g_scope = NextUIStamp();
}

LayoutReadScope::~LayoutReadScope() {
  if (--g_scopeDepth == 0) g_scope = 0;
}

// Copies only the five placement inputs. The member list, typed pointers and cached placement
// belong to the source object, so they keep their defaults, and dirty_ starts true to force a
// computation on first read.
RectTransform::RectTransform(const RectTransform& o)
    : Component(o),
      anchorMin_(o.anchorMin_),
      anchorMax_(o.anchorMax_),
      pivot_(o.pivot_),
      anchoredPosition_(o.anchoredPosition_),
      sizeDelta_(o.sizeDelta_) {}

RectTransform* RectTransform::Of(const GameObject& go) {
  static const ComponentType* type = &ComponentTypeOf<RectTransform>();
  for (auto& c : go.components())
    if (c->componentType() == type && !c->isDestroying())
      return static_cast<RectTransform*>(c.get());
  return nullptr;
}

RectTransform* RectTransform::Of(const Transform& t) {
  return Of(t.gameObject());
}

void RectTransform::Changed(bool sizeChanged) {
  dirty_ = true;
  // Descendants are not marked by a setter. A new id makes every earlier check in the scope lapse,
  // so they compare their parent's stamp again.
  if (g_scope) g_scope = NextUIStamp();  // what was checked may have moved
  // A pure move does not affect layout, and changes made during a rebuild are the layout's own
  // output.
  if (!sizeChanged || LayoutRebuilder::rebuilding()) return;
  RectTransform* p = parentRect();
  if (hasLayoutController() || (p && p->layoutGroup_)) LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::SetAnchorMin(glm::vec2 v) {
  if (v == anchorMin_) return;
  anchorMin_ = v;
  Changed(true);
}
void RectTransform::SetAnchorMax(glm::vec2 v) {
  if (v == anchorMax_) return;
  anchorMax_ = v;
  Changed(true);
}
void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Changed(true);
}
void RectTransform::SetPivot(glm::vec2 v) {
  if (v == pivot_) return;
  pivot_ = v;
  Changed(false);
}
void RectTransform::SetAnchoredPosition(glm::vec2 v) {
  if (v == anchoredPosition_) return;
  anchoredPosition_ = v;
  Changed(false);
}
void RectTransform::SetSizeDelta(glm::vec2 v) {
  if (v == sizeDelta_) return;
  sizeDelta_ = v;
  Changed(true);
}
void RectTransform::SetOffsetMin(glm::vec2 v) {
  // Moves the lower-left corner and keeps the upper-right one. With pivot 0.5, size 100 and
  // position 0, setting -30 gives offset 20, size 80 and position 10: the edges go from -50 and 50
  // to -30 and 50.
  glm::vec2 offset = v - offsetMin();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(anchoredPosition_ + offset * (glm::vec2(1) - pivot_));
}
void RectTransform::SetOffsetMax(glm::vec2 v) {
  glm::vec2 offset = v - offsetMax();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(anchoredPosition_ + offset * pivot_);
}
void RectTransform::SetStretch(glm::vec2 offMin, glm::vec2 offMax) {
  // An inset on the upper side is a negative offMax: offsets 10 and -10 in a parent 200 wide give
  // sizeDelta -20 and a width of 180.
  SetAnchors({0, 0}, {1, 1});
  SetOffsetMin(offMin);
  SetOffsetMax(offMax);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  int a = static_cast<int>(axis);
  glm::vec2 parentSize{0, 0};
  if (RectTransform* p = parentRect()) parentSize = p->rect().size();
  glm::vec2 sd = sizeDelta_;
  // The anchors already span part of the parent: for a parent of 200 and anchors 0.25 to 0.75 that
  // is 100, so a size of 150 needs sizeDelta 50.
  sd[a] = size - parentSize[a] * (anchorMax_[a] - anchorMin_[a]);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
  bool end = edge == Edge::Top || edge == Edge::Right;
  glm::vec2 amin = anchorMin_, amax = anchorMax_, sd = sizeDelta_, ap = anchoredPosition_;
  amin[axis] = amax[axis] = end ? 1.0f : 0.0f;
  sd[axis] = size;
  // The position is that of the pivot, measured from the edge. For inset 10, size 40 and pivot 0.5
  // it is 30 from the left edge, or -30 from the top, where inward is negative.
  ap[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
  SetAnchors(amin, amax);
  SetSizeDelta(sd);
  SetAnchoredPosition(ap);
}

RectTransform* RectTransform::parentRect() const {
  // A canvas root ends the chain even if its Transform has a parent, so layout marking does not
  // climb out of a canvas.
  if (ownCanvas_) return nullptr;
  const Transform* pt = transform().parent();
  if (!pt) return nullptr;
  // The cached parent counts only while the Transform parent is the one it was found for;
  // otherwise, or if it has died, it is looked up again.
  if (pt == inParent_)
    if (RectTransform* cached = inParentRect_.get()) return cached;
  return Of(*pt);
}

void RectTransform::EnsureLayout() const {
  // Outside a scope the id is 0 and this shortcut is off, so each read walks up the parent chain.
  if (g_scope != 0 && checkedInScope_ == g_scope) return;
  checkedInScope_ = g_scope;
  if (ownCanvas_) {
    ownCanvas_->Refresh();
    uint64_t cs = ownCanvas_->stamp();
    if (!dirty_ && canvas_ == ownCanvas_ && inParentStamp_ == cs) return;
    glm::vec2 size = ownCanvas_->size();
    // Puts the canvas's lower-left corner at the canvas origin: for 800 by 600 and pivot 0.5 the
    // local rectangle starts at (-400, -300) and the map adds (400, 300).
    rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    toCanvas_ = Affine2{glm::mat2(1.0f), pivot_ * size};
    canvas_ = ownCanvas_;
    scale_ = ownCanvas_->scaleFactor();
    inParentStamp_ = cs;
    inParent_ = nullptr;
    canvasBounds_ = {0, 0, size.x, size.y};
    dirty_ = false;
    stamp_ = NextUIStamp();
    return;
  }

  const Transform& t = transform();
  const Transform* pt = t.parent();
  RectTransform* prt = nullptr;
  if (pt) {
    prt = (pt == inParent_) ? inParentRect_.get() : nullptr;
    if (!prt) {
      prt = Of(*pt);
      inParentRect_ = prt;
    }
  }
  uint64_t ps;
  if (prt) {
    prt->EnsureLayout();
    ps = prt->stamp_;
  } else {
    // Outside any canvas the parent rectangle is the screen, in pixels.
    ps = (1ull << 63) | (static_cast<uint64_t>(Screen::width()) << 32) |
         static_cast<uint64_t>(Screen::height());
  }
  const glm::quat& rot = t.localRotation();
  const glm::vec3& scl = t.localScale();
  // Rotation and scale live in the Transform and do not set dirty_, so they are compared by value.
  // Returning here keeps the old stamp, which leaves the children's caches valid.
  if (!dirty_ && pt == inParent_ && ps == inParentStamp_ && rot == inRotation_ && scl == inScale_)
    return;

  Rect pr;
  Affine2 parentToCanvas;
  if (prt) {
    pr = prt->rect_;
    parentToCanvas = prt->toCanvas_;
    canvas_ = prt->canvas_;
    scale_ = prt->scale_;
  } else {
    pr = {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    canvas_ = nullptr;
    scale_ = 1.0f;
  }
  // On one axis, a parent from -100 to 100 with anchors 0.25 and 0.75 gives references -50 and 50.
  // With sizeDelta 20, pivot 0.5 and anchoredPosition 5, the size is 120 and the pivot lies at 5.
  glm::vec2 refMin = pr.min() + anchorMin_ * pr.size();
  glm::vec2 refMax = pr.min() + anchorMax_ * pr.size();
  glm::vec2 size = (refMax - refMin) + sizeDelta_;
  glm::vec2 pivotPos = refMin + (refMax - refMin) * pivot_ + anchoredPosition_;
  rect_ = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};

  glm::mat2 m(1.0f);
  if (rot != glm::quat(1, 0, 0, 0)) {
    glm::vec3 ax = rot * glm::vec3(1, 0, 0);
    glm::vec3 ay = rot * glm::vec3(0, 1, 0);
    m = glm::mat2(glm::vec2(ax), glm::vec2(ay));
  }
  // Scaling the columns applies scale before rotation, along the element's own axes.
  m[0] *= scl.x;
  m[1] *= scl.y;
  toCanvas_ = parentToCanvas * Affine2{m, pivotPos};

  // Records the inputs this result was built from, for the comparison on the next read.
  inParent_ = pt;
  inParentStamp_ = ps;
  inRotation_ = rot;
  inScale_ = scl;
  glm::vec2 c[4] = {
      toCanvas_.Apply({rect_.xMin(), rect_.yMin()}), toCanvas_.Apply({rect_.xMin(), rect_.yMax()}),
      toCanvas_.Apply({rect_.xMax(), rect_.yMax()}), toCanvas_.Apply({rect_.xMax(), rect_.yMin()})};
  canvasBounds_ = BoundsOf(c);
  dirty_ = false;
  stamp_ = NextUIStamp();
}

Rect RectTransform::rect() const {
  EnsureLayout();
  return rect_;
}

const Affine2& RectTransform::localToCanvas() const {
  EnsureLayout();
  return toCanvas_;
}

Canvas* RectTransform::canvas() const {
  EnsureLayout();
  return canvas_;
}

float RectTransform::scaleFactor() const {
  EnsureLayout();
  return scale_;
}

uint64_t RectTransform::layoutStamp() const {
  EnsureLayout();
  return stamp_;
}

void RectTransform::GetCanvasCorners(glm::vec2 out[4]) const {
  EnsureLayout();
  const Rect& r = rect_;
  out[0] = toCanvas_.Apply({r.xMin(), r.yMin()});
  out[1] = toCanvas_.Apply({r.xMin(), r.yMax()});
  out[2] = toCanvas_.Apply({r.xMax(), r.yMax()});
  out[3] = toCanvas_.Apply({r.xMax(), r.yMin()});
}

void RectTransform::GetScreenCorners(glm::vec2 out[4]) const {
  GetCanvasCorners(out);
  for (int i = 0; i < 4; ++i) out[i] *= scale_;
}

Rect RectTransform::canvasRect() const {
  EnsureLayout();
  return canvasBounds_;
}

Rect RectTransform::screenRect() const {
  EnsureLayout();
  const Rect& b = canvasBounds_;
  return {b.x * scale_, b.y * scale_, b.width * scale_, b.height * scale_};
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
  EnsureLayout();
  return toCanvas_.Apply(local) * scale_;
}

glm::vec2 RectTransform::ScreenToLocal(glm::vec2 screen) const {
  EnsureLayout();
  // A zero scale is replaced by 1 to avoid dividing by zero.
  float s = scale_ != 0.0f ? scale_ : 1.0f;
  return toCanvas_.Inverse().Apply(screen / s);
}

bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  EnsureLayout();
  if (toCanvas_.IsAxisAligned()) {
    // The common case, no rotation: the bounds are the rectangle.
    float s = scale_ != 0.0f ? scale_ : 1.0f;
    return canvasBounds_.Contains(screen / s);
  }
  // The bounds of a rotated rectangle include corners outside it, so the point is taken into local
  // space instead.
  return rect_.Contains(ScreenToLocal(screen));
}

void RectTransform::Register(UIBehaviour* b) {
  if (std::find(members_.begin(), members_.end(), b) != members_.end()) return;
  members_.push_back(b);
  RefreshSlots();
}

void RectTransform::Unregister(UIBehaviour* b) {
  auto it = std::find(members_.begin(), members_.end(), b);
  if (it == members_.end()) return;
  members_.erase(it);
  RefreshSlots();
}

void RectTransform::RefreshSlots() {
  // The slots are rebuilt from scratch, so removing a component lets the next of its kind take
  // over. The first registered of each kind wins, and the casts rely on uiKind naming the true
  // class.
  Canvas* oldCanvas = ownCanvas_;
  graphic_ = nullptr;
  group_ = nullptr;
  clipper_ = nullptr;
  blocker_ = nullptr;
  layoutGroup_ = nullptr;
  ownCanvas_ = nullptr;
  scaler_ = nullptr;
  selfControllers_ = 0;
  for (UIBehaviour* b : members_) {
    uint32_t k = b->uiKind();
    if ((k & kUIGraphic) && !graphic_) graphic_ = static_cast<Graphic*>(b);
    if ((k & kUICanvasGroup) && !group_) group_ = static_cast<CanvasGroup*>(b);
    if ((k & kUIClipper) && !clipper_) clipper_ = static_cast<Clipper*>(b);
    if ((k & kUIInputBlocker) && !blocker_) blocker_ = static_cast<UIInputBlocker*>(b);
    if ((k & kUILayoutGroup) && !layoutGroup_) layoutGroup_ = static_cast<LayoutGroup*>(b);
    if ((k & kUICanvas) && !ownCanvas_) ownCanvas_ = static_cast<Canvas*>(b);
    if ((k & kUICanvasScaler) && !scaler_) scaler_ = static_cast<CanvasScaler*>(b);
    if (k & kUILayoutSelfController) ++selfControllers_;
  }
  // Gaining or losing a canvas switches EnsureLayout to its other branch, so the cached placement
  // no longer holds.
  if (ownCanvas_ != oldCanvas) dirty_ = true;
}

void RectTransform::OnEnable() {
  // Components enabled before this one was added register now.
  for (auto& c : gameObject().components()) {
    auto* b = dynamic_cast<UIBehaviour*>(c.get());
    // Components already tied to a RectTransform are left alone.
    if (b && b->isActiveAndEnabled() && !b->registeredWith_) {
      b->registeredWith_ = this;
      b->rt_ = this;
      Register(b);
    }
  }
  dirty_ = true;
  // Runs after registration, because marking depends on which controllers this element has.
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

void RectTransform::OnDisable() {
  // Lets an enclosing group lay out its remaining children.
  LayoutRebuilder::MarkLayoutForRebuild(this);
}

}  // namespace engine::ui
