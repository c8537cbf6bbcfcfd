#pragma once
// Input as of this frame, read the same way on a phone and on a desktop. See InputModule.h for
// how events become frame state (a tap that starts and ends within one frame is spread over two).
// Screen positions are pixels from the bottom-left corner, y up. Without an engine everything
// reads as idle.
#include <functional>
#include <glm/vec2.hpp>
#include <string>
#include <string_view>

#include "engine/input/Key.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  // Fingers down this frame, plus those lifted this frame. The mouse's left button is touch 0.
  static int touchCount();
  // In the order the fingers went down; out of range gives a Touch with fingerId -1.
  static Touch GetTouch(int index);

  // 0 left, 1 right, 2 middle. The left button follows finger 0 on a touch screen too.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static glm::vec2 mousePosition();
  static glm::vec2 mouseScrollDelta();

  // Zoom this frame in wheel notches, positive to zoom in: the wheel, or two fingers spreading
  // (a quarter inch of spread per notch).
  static float pinchDelta();
  // Pixels this frame: a right-button drag, or the average movement of two fingers.
  static glm::vec2 panDelta();

  static bool GetKey(Key key);
  static bool GetKeyDown(Key key);
  static bool GetKeyUp(Key key);
  static bool anyKey();
  static bool anyKeyDown();
  // Named axes, -1..1 with no smoothing (keys read -1, 0 or 1 at once; both sides held read 0):
  // "Horizontal" (left/right arrows, A/D) and "Vertical" (down/up arrows, S/W). An unknown name
  // reads 0, with one error per name.
  static float GetAxis(std::string_view axisName);
  static float GetAxisRaw(std::string_view axisName);
  // Named buttons: "Jump" (Space). An unknown name reads false, with one error per name.
  static bool GetButton(std::string_view buttonName);
  static bool GetButtonDown(std::string_view buttonName);
  static bool GetButtonUp(std::string_view buttonName);

  // Text typed this frame, UTF-8.
  static const std::string& inputString();

  // The interface module answers whether a pointer is over it; -1 asks about the mouse (or the
  // first finger). Without a query nothing is over the interface.
  static void SetPointerOverUIQuery(std::function<bool(int fingerId)> query);
  static bool IsPointerOverUI(int fingerId = -1);
};

}  // namespace engine
