/*
 * Holds a minimum, preferred and flexible size per axis, and serves them both as named width and
 * height getters and through the axis-indexed ILayoutElement calls. The setters funnel through
 * Set, which compares before writing. LayoutUtility reads the sizes and checks the ignore flag
 * separately, so an ignored element still reports its sizes.
 */
#pragma once
// Overrides the sizes an element asks of its layout group (negative: no
// override) or takes it out of the group's layout altogether.
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class LayoutElement : public UIBehaviour, public ILayoutElement {
 public:
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool on);
  float minWidth() const { return min_[0]; }
  float minHeight() const { return min_[1]; }
  float preferredWidth() const { return preferred_[0]; }
  float preferredHeight() const { return preferred_[1]; }
  float flexibleWidth() const { return flexible_[0]; }
  float flexibleHeight() const { return flexible_[1]; }
  void SetMinWidth(float v) { Set(min_[0], v); }
  void SetMinHeight(float v) { Set(min_[1], v); }
  void SetPreferredWidth(float v) { Set(preferred_[0], v); }
  void SetPreferredHeight(float v) { Set(preferred_[1], v); }
  void SetFlexibleWidth(float v) { Set(flexible_[0], v); }
  void SetFlexibleHeight(float v) { Set(flexible_[1], v); }
  void SetLayoutPriority(int p);

  uint32_t uiKind() const override { return kUILayoutElement; }
  ILayoutElement* layoutElement() override { return this; }
  float minSize(int axis) const override { return min_[axis]; }
  float preferredSize(int axis) const override { return preferred_[axis]; }
  float flexibleSize(int axis) const override { return flexible_[axis]; }
  int layoutPriority() const override { return priority_; }

 private:
  void Set(float& field, float v);
  // Does not change the sizes reported; LayoutGroup::GatherChildren skips the element when this is
  // set.
  bool ignoreLayout_ = false;
  // In each pair index 0 is horizontal and 1 vertical. The -1 defaults make LayoutUtility pass
  // over this component until a size is set.
  float min_[2] = {-1, -1};
  float preferred_[2] = {-1, -1};
  float flexible_[2] = {-1, -1};
  int priority_ = 1;
};

}  // namespace engine::ui
