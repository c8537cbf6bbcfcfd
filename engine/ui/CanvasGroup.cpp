/*
 * Combines the groups from a rect up to its root: alphas multiply, so 0.5 inside 0.5 gives 0.25,
 * and one group can switch a flag off.
 */
#include "engine/ui/CanvasGroup.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"

namespace engine::ui {

void CanvasGroup::SetAlpha(float a) {
  alpha_ = std::clamp(a, 0.0f, 1.0f);
}

CanvasGroup::Effect CanvasGroup::Combine(const RectTransform* rt) {
  Effect e;
  for (; rt; rt = rt->parentRect()) {
    const CanvasGroup* g = rt->canvasGroup();
    if (!g) continue;
    e.alpha *= g->alpha_;
    e.interactable = e.interactable && g->interactable_;
    e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
    // Checked last, so this group's own settings still count.
    if (g->ignoreParentGroups_) break;
  }
  return e;
}

}  // namespace engine::ui
