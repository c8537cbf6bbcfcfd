#pragma once
// The size of the game's screen (the window's drawable area, or the headless
// frame) in pixels. Screen space has its origin at the bottom-left corner with
// y up; the platform layer converts window coordinates to it.
namespace engine {

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // Set by the platform layer (or tests) when the size changes.
  static void SetSize(int width, int height);
  static void SetDpi(float dpi);
};

}  // namespace engine
