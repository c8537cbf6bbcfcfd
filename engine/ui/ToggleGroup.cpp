/*
 * Keeps the list of toggles that joined the group and turns the others off when one goes on.
 * Toggle::Set calls NotifyToggleOn, which calls Set(false) on the rest; those calls do not notify
 * the group again.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine::ui {

ToggleGroup::~ToggleGroup() {
  // Clears each back reference so no toggle later calls Remove on a destroyed group.
  for (Toggle* t : toggles_) t->group_.reset();
}

void ToggleGroup::Add(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Remove(Toggle* t) {
  toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), t), toggles_.end());
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : toggles_)
    if (t->isOn()) out.push_back(t);
  return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool old = allowSwitchOff_;
  allowSwitchOff_ = true;
  // Set can run onValueChanged handlers that change toggles_, so the loop walks a copy.
  auto copy = toggles_;
  for (Toggle* t : copy) t->Set(false, notify);
  allowSwitchOff_ = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
  bool old = allowSwitchOff_;
  allowSwitchOff_ = true;  // turning the others off must not be refused
  auto copy = toggles_;
  for (Toggle* t : copy)
    if (t != on) t->Set(false, notify);
  allowSwitchOff_ = old;
}

}  // namespace engine::ui
