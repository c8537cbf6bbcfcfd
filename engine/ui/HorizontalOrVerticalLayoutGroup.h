#pragma once
// Lays children out in a row or a column with spacing. With child control on
// an axis the group sets the children's sizes (min, preferred, then the
// surplus shared by flexibility); otherwise they keep their own size and only
// move. Force-expand gives every child at least a flexibility of 1.
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing() const { return spacing_; }
  bool childControlWidth() const { return control_[0]; }
  bool childControlHeight() const { return control_[1]; }
  bool childForceExpandWidth() const { return expand_[0]; }
  bool childForceExpandHeight() const { return expand_[1]; }
  bool reverseArrangement() const { return reverse_; }
  void SetSpacing(float s);
  void SetChildControlWidth(bool on) { SetFlag(control_[0], on); }
  void SetChildControlHeight(bool on) { SetFlag(control_[1], on); }
  void SetChildForceExpandWidth(bool on) { SetFlag(expand_[0], on); }
  void SetChildForceExpandHeight(bool on) { SetFlag(expand_[1], on); }
  void SetReverseArrangement(bool on) { SetFlag(reverse_, on); }

  void SetLayout(int axis) override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
  void CalculateAxis(int axis) override;

 private:
  void SetFlag(bool& f, bool on);
  void ChildSizes(RectTransform& child, int axis, float* min, float* preferred,
                  float* flexible) const;
  bool vertical_;
  float spacing_ = 0.0f;
  bool control_[2] = {true, true};
  bool expand_[2] = {true, true};
  bool reverse_ = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace engine::ui
