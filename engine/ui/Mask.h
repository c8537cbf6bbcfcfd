#pragma once
// Clips its children to the rectangle of the graphic on the same object.
// Clipping is rectangular (the draw list has clip rectangles, no stencil), so
// a rounded mask graphic clips to its bounds.
#include "engine/ui/Clipper.h"

namespace engine::ui {

class Mask : public Clipper {
 public:
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }
  bool showsOwnGraphic() const override { return showMaskGraphic_; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine::ui
