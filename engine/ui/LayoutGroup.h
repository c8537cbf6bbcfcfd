#pragma once
// Base of the components that size and place their children. A child takes
// part when its object is active, has a RectTransform and does not ignore
// layout. The group also reports its own wanted size (padding included), so
// groups nest and a ContentSizeFitter can wrap one.
#include <cstdint>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class LayoutGroup : public UIBehaviour, public ILayoutElement {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(const RectOffset& p);
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a);

  uint32_t uiKind() const override { return kUILayoutGroup; }
  ILayoutElement* layoutElement() override { return this; }

  void CalculateLayoutInput(int axis) override;
  float minSize(int axis) const override { return totalMin_[axis]; }
  float preferredSize(int axis) const override { return totalPreferred_[axis]; }
  float flexibleSize(int axis) const override { return totalFlexible_[axis]; }

  // Sizes and places the children along one axis.
  virtual void SetLayout(int axis) = 0;

 protected:
  void OnUIEnable() override;
  void OnUIDisable() override;
  virtual void CalculateAxis(int axis) = 0;

  const std::vector<RectTransform*>& rectChildren() const { return children_; }
  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float AlignmentOnAxis(int axis) const;
  // Where content of `requiredSpaceWithoutPadding` starts, from the left or top edge.
  float StartOffset(int axis, float requiredSpaceWithoutPadding) const;
  // Places a child `pos` from the left (axis 0) or top (axis 1) edge.
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
  static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
  glm::vec2 ownSize() const;

 private:
  void GatherChildren();
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> children_;
  glm::vec2 totalMin_{0, 0}, totalPreferred_{0, 0}, totalFlexible_{0, 0};
};

}  // namespace engine::ui
