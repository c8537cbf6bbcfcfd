#pragma once
// The sliding on/off switch of the settings panel: a click flips it, slides
// the handle to the right end (on) or the left (off) and reports the new
// value; SetValue places it at once without reporting. The on and off looks
// change half-way through the slide.
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class SettingToggle : public engine::ui::Selectable, public engine::ui::IPointerClickHandler {
 public:
  engine::ui::UIEvent<bool> onValueChanged;
  // Slides inside its parent: x = 0 off, x = the parent's width on.
  engine::Ref<engine::ui::RectTransform> handleTf;
  engine::Ref<engine::GameObject> activeRect;
  engine::Ref<engine::GameObject> inActiveRect;
  float transitionDuration = 0.5f;
  engine::Ease transitionEase = engine::Ease::InOutQuad;

  bool IsOn() const { return isOn_; }
  void SetValue(bool on);
  void OnPointerClick(engine::ui::PointerEventData& e) override;
  // The click's work, for callers without a pointer.
  void Click();
  void ShowActiveHandle(bool show);
  void OnCloned(const engine::CloneMap& map) override;

 private:
  float OnX() const;
  bool isOn_ = false;
  engine::Tween slide_;
};

}  // namespace game
