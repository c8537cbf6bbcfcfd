#pragma once
// A selectable that raises onClick when clicked (pressed and released on it
// without dragging), only while interactable.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(PointerEventData& e) override;
  // Clicks it from code (tools, tests, keyboard shortcuts); ignored when not interactable.
  void Press();
};

}  // namespace engine::ui
