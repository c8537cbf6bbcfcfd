#pragma once
#include <glm/vec2.hpp>

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger (or the mouse's left button, finger 0) as of this frame. Positions are screen
// pixels from the bottom-left corner.
struct Touch {
  int fingerId = -1;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // since the last frame; zero in the frame it began
  TouchPhase phase = TouchPhase::Canceled;
  int tapCount = 0;  // 2 for the second of two quick taps in one place, and so on
};

}  // namespace engine
