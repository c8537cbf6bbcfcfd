#pragma once
// Switches a whole screen's input off. While blocked, the element's rectangle
// (usually a screen root stretched over the canvas) takes every pointer that
// lands on it before anything inside it or below it: nothing there reacts,
// and the pointer counts as over the interface, so the scene ignores it too.
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class UIInputBlocker : public UIBehaviour {
 public:
  bool blocked() const { return blocked_; }
  void SetBlocked(bool on) { blocked_ = on; }
  uint32_t uiKind() const override { return kUIInputBlocker; }

 private:
  bool blocked_ = true;
};

}  // namespace engine::ui
