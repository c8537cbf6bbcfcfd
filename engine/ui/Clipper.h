#pragma once
// Base of the components that clip their subtree to their own rectangle
// (RectMask2D, Mask). Drawing puts the clip rectangle on the draw commands,
// hit testing ignores points outside it.
#include "engine/ui/Rect.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Clipper : public UIBehaviour {
 public:
  // Screen pixels, axis-aligned bounds of the element.
  Rect ClipRect() const;
  uint32_t uiKind() const override { return kUIClipper; }
  // Whether the graphic on the clipping object itself is drawn.
  virtual bool showsOwnGraphic() const { return true; }
};

}  // namespace engine::ui
