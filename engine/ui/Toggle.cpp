#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

Toggle::Toggle(const Toggle& o)
    : Selectable(o), IPointerClickHandler(o), isOn_(o.isOn_), graphic_(o.graphic_) {
  // The group is joined in OnCloned, once it is known which group the copy belongs to.
  group_ = o.group_;
}

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->Remove(this);
}

void Toggle::OnCloned(const CloneMap& map) {
  Selectable::OnCloned(map);
  map.Remap(graphic_);
  ToggleGroup* g = map.Remap(group_.get());
  group_.reset();
  SetGroup(g);
}

void Toggle::OnUIEnable() {
  Selectable::OnUIEnable();
  ShowGraphic();
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (group_.get() == g) return;
  if (ToggleGroup* old = group_.get()) old->Remove(this);
  group_ = g;
  if (g) {
    g->Add(this);
    if (isOn_) g->NotifyToggleOn(this, true);
  }
}

void Toggle::SetIsOn(bool on) {
  Set(on, true);
}
void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on, false);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // In a group that must keep one on, the last one on stays on.
  if (!on && g && !g->allowSwitchOff() && g->ActiveToggles().size() <= 1 && isActiveAndEnabled())
    return;
  isOn_ = on;
  ShowGraphic();
  if (on && g) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Raise(isOn_);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

}  // namespace engine::ui
