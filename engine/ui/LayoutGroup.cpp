/*
 * Supplies what concrete groups share: the list of participating children, the stored totals, and
 * the arithmetic that aligns and places content. A layout pass calls CalculateLayoutInput and then
 * SetLayout for axis 0, then both again for axis 1. Subclasses report totals through
 * SetLayoutInputForAxis, and the size getters hand these to an enclosing group.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void LayoutGroup::SetPadding(const RectOffset& p) {
  if (padding_ == p) return;
  padding_ = p;
  SetLayoutDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor a) {
  if (childAlignment_ == a) return;
  childAlignment_ = a;
  SetLayoutDirty();
}

void LayoutGroup::OnUIEnable() {
  LayoutRebuilder::RegisterController(this);
}
void LayoutGroup::OnUIDisable() {
  LayoutRebuilder::UnregisterController(this);
}

void LayoutGroup::GatherChildren() {
  children_.clear();
  for (Transform* t : transform().children()) {
    GameObject& go = t->gameObject();
    if (!go.activeInHierarchy()) continue;
    RectTransform* rt = RectTransform::Of(go);
    if (!rt || LayoutUtility::IgnoresLayout(*rt)) continue;
    children_.push_back(rt);
  }
}

void LayoutGroup::CalculateLayoutInput(int axis) {
  // The list is gathered on the horizontal pass only and reused for the vertical one, so axis 0
  // must come first or axis 1 works on an old list.
  if (axis == 0) GatherChildren();
  CalculateAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible,
                                        int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalFraction(childAlignment_) : VerticalFractionFromTop(childAlignment_);
}

glm::vec2 LayoutGroup::ownSize() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->rect().size() : glm::vec2(0);
}

float LayoutGroup::StartOffset(int axis, float requiredSpaceWithoutPadding) const {
  float required =
      requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  // With width 200, padding 10 on each side, content 100 and a fraction of 0.5, surplus is 80 and
  // the content starts at 10 + 40 = 50. Surplus goes negative when content is too large, which
  // moves the start back by the same fraction.
  float surplus = ownSize()[axis] - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
  child.SetInsetAndSizeFromParentEdge(
      axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
  // Keeps the child's current size, but still re-anchors it to the left or top edge.
  SetChildAlongAxis(child, axis, pos, child.rect().size()[axis]);
}

}  // namespace engine::ui
