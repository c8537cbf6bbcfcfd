/*
 * Keeps one flag, isOn_, and makes the handle and the two looks follow it. SetValue and Click both
 * store the flag, stop any running slide, move the handle and schedule the look change; only Click
 * animates and raises onValueChanged. OnPointerClick guards Click, which itself checks nothing.
 */
#include "game/ui/SettingToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"

namespace game {

// Measured at each use, so a resized track counts from the next move on. Without a handle or
// parent it gives 0, the off position.
float SettingToggle::OnX() const {
  engine::ui::RectTransform* handle = handleTf.get();
  engine::Transform* parent = handle ? handle->gameObject().transform().parent() : nullptr;
  if (!parent) return 0.0f;
  engine::ui::RectTransform* track = engine::ui::RectTransform::Of(*parent);
  return track ? track->rect().width : 0.0f;
}

void SettingToggle::SetValue(bool on) {
  isOn_ = on;
  // A slide still running would go on moving the handle away from the place set here.
  slide_.Kill();
  if (engine::ui::RectTransform* handle = handleTf.get())
    handle->SetAnchoredPosition({on ? OnX() : 0.0f, handle->anchoredPosition().y});
  ShowActiveHandle(on);
}

void SettingToggle::OnPointerClick(engine::ui::PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  Click();
}

void SettingToggle::Click() {
  isOn_ = !isOn_;
  slide_.Kill();
  if (engine::ui::RectTransform* handle = handleTf.get())
    slide_ = engine::ui::UITweens::AnchorMoveX(*handle, isOn_ ? OnX() : 0.0f, transitionDuration)
                 .SetEase(transitionEase)
                 .SetUpdate(true);
  ShowActiveHandle(isOn_);
  // Raised last, so a listener that reads IsOn gets the new value.
  onValueChanged.Raise(isOn_);
}

void SettingToggle::ShowActiveHandle(bool show) {
  // The callback holds its own copies of the references and tests them when it runs, as either
  // object may be gone by then. With the default 0.5 duration it runs after 0.25 s.
  engine::Ref<engine::GameObject> active = activeRect;
  engine::Ref<engine::GameObject> inactive = inActiveRect;
  // The look follows the handle once it is half-way.
  AfterReal(transitionDuration / 2.0f, [active, inactive, show] {
    if (active) active->SetActive(show);
    if (inactive) inactive->SetActive(!show);
  });
}

void SettingToggle::OnCloned(const engine::CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(handleTf);
  map.Remap(activeRect);
  map.Remap(inActiveRect);
}

}  // namespace game
