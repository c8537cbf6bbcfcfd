#pragma once
// Keeps at most one of its toggles on (exactly one unless `allowSwitchOff`).
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Toggle;

class ToggleGroup : public UIBehaviour {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& o) : UIBehaviour(o), allowSwitchOff_(o.allowSwitchOff_) {}
  ~ToggleGroup() override;

  bool allowSwitchOff() const { return allowSwitchOff_; }
  void SetAllowSwitchOff(bool on) { allowSwitchOff_ = on; }
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  void SetAllTogglesOff(bool notify = true);

 private:
  friend class Toggle;
  void Add(Toggle* t);
  void Remove(Toggle* t);
  // `t` was switched on: the others go off.
  void NotifyToggleOn(Toggle* t, bool notify);
  std::vector<Toggle*> toggles_;
  bool allowSwitchOff_ = false;
};

}  // namespace engine::ui
