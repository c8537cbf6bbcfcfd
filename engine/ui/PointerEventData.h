#pragma once
// What a pointer handler is told: which pointer, where (screen pixels), and
// the press it belongs to.
#include <glm/vec2.hpp>

namespace engine {
class GameObject;
}

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;         // the finger id; the mouse is 0
  glm::vec2 position{0, 0};  // now
  glm::vec2 delta{0, 0};     // since the last event of this pointer
  glm::vec2 pressPosition{0, 0};
  glm::vec2 scrollDelta{0, 0};
  GameObject* pointerEnter = nullptr;  // the object under the pointer (a raycast hit)
  GameObject* pointerPress = nullptr;  // the object that took the press
  GameObject* pointerDrag = nullptr;   // the object that takes the drag
  GameObject* pressRaycast = nullptr;  // the object hit when pressed
  bool dragging = false;
  bool eligibleForClick = false;
  int clickCount = 0;
  double clickTime = 0.0;
  // Set by a handler to stop the event reaching anything else this frame.
  bool used = false;
};

}  // namespace engine::ui
