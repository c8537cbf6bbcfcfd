/*
 * Resizes the element along one axis per SetLayout call, to the minimum or preferred size
 * LayoutUtility reports. The fitter stays registered with LayoutRebuilder while enabled, and a
 * changed fit mode marks the layout dirty instead of resizing on the spot.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
  if (fit_[0] == m) return;
  fit_[0] = m;
  SetLayoutDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
  if (fit_[1] == m) return;
  fit_[1] = m;
  SetLayoutDirty();
}

void ContentSizeFitter::OnUIEnable() {
  LayoutRebuilder::RegisterController(this);
}
void ContentSizeFitter::OnUIDisable() {
  LayoutRebuilder::UnregisterController(this);
}

void ContentSizeFitter::SetLayout(int axis) {
  RectTransform* rt = rectTransform();
  // An unconstrained axis is left alone, so a size set elsewhere survives.
  if (!rt || fit_[axis] == FitMode::Unconstrained) return;
  float size = fit_[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                              : LayoutUtility::GetPreferredSize(*rt, axis);
  rt->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
}

}  // namespace engine::ui
