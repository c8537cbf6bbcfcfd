#pragma once
// What the window (or a test) tells the input module, through InputModule::Push. Pointer
// positions are screen pixels from the bottom-left corner, y up.
#include <glm/vec2.hpp>
#include <string>

#include "engine/input/Key.h"

namespace engine {

enum class InputEventType {
  PointerDown,
  PointerMove,
  PointerUp,
  PointerCancel,
  Wheel,
  KeyDown,
  KeyUp,
  Text
};

// Pointer buttons: a touch is always kPrimaryButton.
inline constexpr int kPrimaryButton = 0;
inline constexpr int kRightButton = 1;
inline constexpr int kMiddleButton = 2;
// The mouse is finger 0.
inline constexpr int kMouseFinger = 0;

struct InputEvent {
  InputEventType type = InputEventType::PointerMove;
  int fingerId = kMouseFinger;
  int button = kPrimaryButton;
  glm::vec2 position{0.0f};
  glm::vec2 wheel{0.0f};  // notches; +y is away from the user (zoom in)
  Key key = Key::None;
  std::string text;  // UTF-8

  static InputEvent PointerDown(int fingerId, glm::vec2 position, int button = kPrimaryButton) {
    return {InputEventType::PointerDown, fingerId, button, position};
  }
  static InputEvent PointerMove(int fingerId, glm::vec2 position) {
    return {InputEventType::PointerMove, fingerId, kPrimaryButton, position};
  }
  static InputEvent PointerUp(int fingerId, glm::vec2 position, int button = kPrimaryButton) {
    return {InputEventType::PointerUp, fingerId, button, position};
  }
  static InputEvent PointerCancel(int fingerId, glm::vec2 position) {
    return {InputEventType::PointerCancel, fingerId, kPrimaryButton, position};
  }
  static InputEvent Wheel(glm::vec2 notches) {
    InputEvent e;
    e.type = InputEventType::Wheel;
    e.wheel = notches;
    return e;
  }
  static InputEvent KeyDown(Key k) {
    InputEvent e;
    e.type = InputEventType::KeyDown;
    e.key = k;
    return e;
  }
  static InputEvent KeyUp(Key k) {
    InputEvent e;
    e.type = InputEventType::KeyUp;
    e.key = k;
    return e;
  }
  static InputEvent Text(std::string utf8) {
    InputEvent e;
    e.type = InputEventType::Text;
    e.text = std::move(utf8);
    return e;
  }
};

}  // namespace engine
