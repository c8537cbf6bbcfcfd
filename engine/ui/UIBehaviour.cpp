/*
 * Keeps a component registered with its object's RectTransform between enable and disable, and
 * marks the layout dirty on both occasions.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* UIBehaviour::rectTransform() const {
  if (RectTransform* r = rt_.get()) return r;
  RectTransform* r = RectTransform::Of(gameObject());
  rt_ = r;
  return r;
}

void UIBehaviour::OnEnable() {
  if (RectTransform* rt = rectTransform()) {
    registeredWith_ = rt;
    rt->Register(this);
  }
  OnUIEnable();
  SetLayoutDirty();
}

void UIBehaviour::OnDisable() {
  // The transform recorded at enable is used rather than rectTransform(), so the component leaves
  // the one it actually joined.
  if (RectTransform* rt = registeredWith_.get()) rt->Unregister(this);
  registeredWith_.reset();
  OnUIDisable();
  SetLayoutDirty();
}

void UIBehaviour::SetLayoutDirty() const {
  if (RectTransform* rt = rectTransform()) LayoutRebuilder::MarkLayoutForRebuild(rt);
}

}  // namespace engine::ui
