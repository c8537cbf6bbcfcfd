/*
 * Each frame, turns the mouse wheel into a zoom and a right-button drag into a pan on the
 * navigation controller, doing nothing without one.
 */
#include "game/puzzle/NavigationMouseInput.h"

#include <glm/vec3.hpp>

#include "engine/input/Input.h"
#include "engine/input/InputEvent.h"
#include "game/puzzle/NavigationController.h"

namespace game {

void NavigationMouseInput::Start() {
  if (!navigationController) navigationController = NavigationController::Instance();
}

void NavigationMouseInput::Update() {
  NavigationController* navigation = navigationController.get();
  if (!navigation) return;
  const float wheel = engine::Input::mouseScrollDelta().y;
  if (wheel != 0.0f) navigation->AddZoomInput(wheel * scrollSense);
  const glm::vec2 pointer = engine::Input::mousePosition();
  // Resetting the pivot on the press frame makes the first difference zero, so a new drag never
  // jumps from where the last one ended.
  if (engine::Input::GetMouseButtonDown(engine::kRightButton)) mousePivot_ = pointer;
  if (engine::Input::GetMouseButton(engine::kRightButton)) {
    mouseDelta_ = mousePivot_ - pointer;
    mousePivot_ = pointer;
    if (mouseDelta_.x != 0.0f || mouseDelta_.y != 0.0f)
      navigation->AddPanInput(glm::vec3(mouseDelta_, 0.0f));
  }
}

}  // namespace game
