/*
 * Gives the element's screen rectangle, or a default Rect without a RectTransform.
 */
#include "engine/ui/Clipper.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect Clipper::ClipRect() const {
  const RectTransform* rt = rectTransform();
  return rt ? rt->screenRect() : Rect{};
}

}  // namespace engine::ui
