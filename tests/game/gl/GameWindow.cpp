/*
 * Makes the window on the first call and keeps the result, window or error text, so a failed
 * creation is not tried again.
 */
#include "tests/game/gl/GameWindow.h"

#include "engine/platform/Window.h"

namespace gametest {

engine::Window* SharedGameWindow(std::string& reason) {
  static std::string error;
  static engine::Window* window = [] {
    engine::WindowOptions o;
    o.title = "game_gl_tests";
    o.hidden = true;
    o.resizable = false;
    o.vsync = false;
    o.msaaSamples = 0;
    return engine::Window::Create(o, error).release();
  }();
  reason = error;
  return window;
}

}  // namespace gametest
