#pragma once
// What a component tells layout about the size it wants along an axis
// (0 horizontal, 1 vertical). Negative values mean "no opinion"; the
// strongest `layoutPriority` that has an opinion wins, ties take the largest.
namespace engine::ui {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  // Called bottom-up before sizes along `axis` are read.
  virtual void CalculateLayoutInput(int /*axis*/) {}
  virtual float minSize(int /*axis*/) const { return -1.0f; }
  virtual float preferredSize(int /*axis*/) const { return -1.0f; }
  virtual float flexibleSize(int /*axis*/) const { return -1.0f; }
  virtual int layoutPriority() const { return 0; }
};

}  // namespace engine::ui
