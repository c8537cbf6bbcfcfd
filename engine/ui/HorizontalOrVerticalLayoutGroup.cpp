/*
 * Sizes and places children in a single line, with one implementation for rows and columns.
 * CalculateAxis adds the children up along the line and takes the largest across it, and SetLayout
 * reads those totals back, so it must run after CalculateAxis for the same axis. Both get each
 * child's figures from ChildSizes, which keeps request and placement consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float s) {
  if (spacing_ == s) return;
  spacing_ = s;
  SetLayoutDirty();
}

// Takes the flag by reference so that the bool setters share one test for change, and an unchanged
// value does not dirty the layout.
void HorizontalOrVerticalLayoutGroup::SetFlag(bool& f, bool on) {
  if (f == on) return;
  f = on;
  SetLayoutDirty();
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, int axis, float* min,
                                                 float* preferred, float* flexible) const {
  // Without control the current size is both minimum and preferred, so the child can neither
  // shrink nor grow.
  if (!control_[axis]) {
    *min = child.rect().size()[axis];
    *preferred = *min;
    *flexible = 0.0f;
  } else {
    *min = LayoutUtility::GetMinSize(child, axis);
    *preferred = LayoutUtility::GetPreferredSize(child, axis);
    *flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (expand_[axis]) *flexible = std::max(*flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateAxis(int axis) {
  float pad = axis == 0 ? padding().horizontal() : padding().vertical();
  // True for the width of a column and the height of a row.
  bool acrossAxis = vertical_ != (axis == 1);
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0.0f;
  const auto& kids = rectChildren();
  for (RectTransform* c : kids) {
    float mn, pr, fl;
    ChildSizes(*c, axis, &mn, &pr, &fl);
    if (acrossAxis) {
      totalMin = std::max(mn + pad, totalMin);
      totalPreferred = std::max(pr + pad, totalPreferred);
      totalFlexible = std::max(fl, totalFlexible);
    } else {
      totalMin += mn + spacing_;
      totalPreferred += pr + spacing_;
      totalFlexible += fl;
    }
  }
  if (!acrossAxis && !kids.empty()) {
    // The loop added a gap after each child, but three children have only two gaps.
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  // A child may prefer less than its minimum; the total must not, as SetLayout interpolates from
  // minimum up to preferred.
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  float size = ownSize()[axis];
  float pad = axis == 0 ? padding().horizontal() : padding().vertical();
  float align = AlignmentOnAxis(axis);
  bool acrossAxis = vertical_ != (axis == 1);
  const auto& kids = rectChildren();
  const size_t n = kids.size();

  if (acrossAxis) {
    float inner = size - pad;
    for (RectTransform* c : kids) {
      float mn, pr, fl;
      ChildSizes(*c, axis, &mn, &pr, &fl);
      // A flexible child may fill the inner space, others stop at their preferred size: with 200
      // inside and 120 preferred, the result is 200 or 120.
      float required = std::clamp(inner, mn, fl > 0.0f ? size : pr);
      float start = StartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(*c, axis, start, required);
      } else {
        float inCell = (required - c->rect().size()[axis]) * align;
        SetChildAlongAxis(*c, axis, start + inCell);
      }
    }
    return;
  }

  float pos = axis == 0 ? padding().left : padding().top;
  float flexMultiplier = 0.0f;
  float surplus = size - preferredSize(axis);
  if (surplus > 0.0f) {
    // With no flexible child the whole line is aligned as a block. Otherwise the surplus is shared
    // per unit of flexibility: 100 spare over a total of 2 gives 50 each.
    if (flexibleSize(axis) == 0.0f)
      pos = StartOffset(axis, preferredSize(axis) - pad);
    else
      flexMultiplier = surplus / flexibleSize(axis);
  }
  float minMaxLerp = 0.0f;
  // Equal totals would divide by zero. With minimum 100, preferred 200 and size 150 the factor is
  // 0.5, so each child gets half of its own range.
  if (minSize(axis) != preferredSize(axis))
    minMaxLerp =
        std::clamp((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)), 0.0f, 1.0f);

  for (size_t k = 0; k < n; ++k) {
    // Reversal changes only the order of visiting; positions still advance from the left or top.
    RectTransform* c = kids[reverse_ ? n - 1 - k : k];
    float mn, pr, fl;
    ChildSizes(*c, axis, &mn, &pr, &fl);
    float childSize = mn + (pr - mn) * minMaxLerp + fl * flexMultiplier;
    if (control_[axis]) {
      SetChildAlongAxis(*c, axis, pos, childSize);
    } else {
      float inCell = (childSize - c->rect().size()[axis]) * align;
      SetChildAlongAxis(*c, axis, pos + inCell);
    }
    pos += childSize + spacing_;
  }
}

}  // namespace engine::ui
