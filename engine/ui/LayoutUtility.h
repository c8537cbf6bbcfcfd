#pragma once
// Sizes an element asks for along an axis (0 horizontal, 1 vertical),
// gathered from its live layout elements (see ILayoutElement). An element
// with no opinion asks for 0 and does not flex.
namespace engine::ui {

class RectTransform;

class LayoutUtility {
 public:
  static float GetMinSize(const RectTransform& rt, int axis);
  // Never below the minimum.
  static float GetPreferredSize(const RectTransform& rt, int axis);
  static float GetFlexibleSize(const RectTransform& rt, int axis);
  // True when a LayoutElement on the object opts out of its parent's layout.
  static bool IgnoresLayout(const RectTransform& rt);
};

}  // namespace engine::ui
