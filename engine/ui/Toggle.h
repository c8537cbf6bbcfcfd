#pragma once
// An on/off switch: a click flips it, `graphic` (a check mark) shows while
// on, and onValueChanged reports every change. In a ToggleGroup, switching
// one on switches the others off.
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Graphic;
class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  Toggle() = default;
  Toggle(const Toggle& o);
  ~Toggle() override;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  Graphic* graphic() const { return graphic_.get(); }
  void SetGraphic(Graphic* g);
  ToggleGroup* group() const { return group_.get(); }
  void SetGroup(ToggleGroup* g);

  UIEvent<bool> onValueChanged;

  void OnPointerClick(PointerEventData& e) override;
  void OnCloned(const CloneMap& map) override;

 protected:
  void OnUIEnable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<Graphic> graphic_;
  Ref<ToggleGroup> group_;
};

}  // namespace engine::ui
