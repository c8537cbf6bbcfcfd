#pragma once
// Where the interface reads pointers and typed text each frame. The engine's
// Input is the usual source (EngineInputSource); tests and tools may plug in
// their own.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace engine::ui {

struct UIPointer {
  enum class Phase { Began, Moved, Stationary, Ended, Canceled };
  int id = 0;                // finger id; the mouse is 0
  glm::vec2 position{0, 0};  // screen pixels, origin bottom-left
  Phase phase = Phase::Began;
};

class IUIInputSource {
 public:
  virtual ~IUIInputSource() = default;
  // Pointers that are down, or went up, this frame (the mouse while its main
  // button is held).
  virtual void GetPointers(std::vector<UIPointer>& out) = 0;
  // Where the mouse is when no button is held (for hover); false without one.
  virtual bool GetHoverPosition(glm::vec2* out) = 0;
  // Wheel movement this frame (y up is away from the user).
  virtual glm::vec2 GetScrollDelta() = 0;
  // Text typed this frame; '\b' for backspace, '\n' for return.
  virtual std::string GetTypedText() = 0;
  // Where a finger is now, for "is this pointer over the interface?".
  virtual bool GetPointerPosition(int fingerId, glm::vec2* out) = 0;
};

}  // namespace engine::ui
