/*
 * Resolves one size from the several layout elements an object may carry, by priority and then by
 * largest value. Minimum, preferred and flexible sizes are resolved independently, so each may
 * come from a different component.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {

template <class F>
float Property(const RectTransform& rt, F&& get) {
  float best = 0.0f;
  int bestPriority = -1000000;
  for (UIBehaviour* b : rt.members()) {
    ILayoutElement* e = b->layoutElement();
    if (!e) continue;
    int p = e->layoutPriority();
    if (p < bestPriority) continue;
    float v = get(*e);
    // A negative answer leaves bestPriority alone, so lower priorities still count: -1 at priority
    // 1 and 40 at priority 0 give 40. An answer of 0 at priority 1 does win over that 40.
    if (v < 0.0f) continue;
    if (p > bestPriority) {
      best = v;
      bestPriority = p;
    } else if (v > best) {
      best = v;
    }
  }
  return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rt, int axis) {
  return Property(rt, [axis](ILayoutElement& e) { return e.minSize(axis); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rt, int axis) {
  float pref = Property(rt, [axis](ILayoutElement& e) { return e.preferredSize(axis); });
  return std::max(pref, GetMinSize(rt, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rt, int axis) {
  return Property(rt, [axis](ILayoutElement& e) { return e.flexibleSize(axis); });
}

bool LayoutUtility::IgnoresLayout(const RectTransform& rt) {
  for (UIBehaviour* b : rt.members())
    if ((b->uiKind() & kUILayoutElement) && static_cast<LayoutElement*>(b)->ignoreLayout())
      return true;
  return false;
}

}  // namespace engine::ui
