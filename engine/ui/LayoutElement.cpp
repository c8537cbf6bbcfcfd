/*
 * Setters store an override and call SetLayoutDirty only when the value differs, so setting the
 * same value again skips that call.
 */
#include "engine/ui/LayoutElement.h"

namespace engine::ui {

void LayoutElement::SetIgnoreLayout(bool on) {
  if (ignoreLayout_ == on) return;
  ignoreLayout_ = on;
  SetLayoutDirty();
}

void LayoutElement::SetLayoutPriority(int p) {
  if (priority_ == p) return;
  priority_ = p;
  SetLayoutDirty();
}

void LayoutElement::Set(float& field, float v) {
  if (field == v) return;
  field = v;
  SetLayoutDirty();
}

}  // namespace engine::ui
