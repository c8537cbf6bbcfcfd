#pragma once
// The desktop window: SDL2 with an OpenGL 3.3 core context and the GL backend drawing into
// it. The drawable size (pixels, HiDPI included) is the engine's Screen size, kept up to date
// on resize. Input arrives through PollEvents.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/SdlInput.h"

namespace engine {

class GlRenderer;

struct WindowSize {
  int width = 0;
  int height = 0;
};

struct WindowOptions {
  std::string title;
  int width = 540;  // window units; the drawable may be larger on HiDPI screens
  int height = 960;
  // When set, picks the size from the usable area (window units, without task bars) of the
  // display the window opens on; width and height above are kept when the system cannot say.
  std::function<WindowSize(int usableWidth, int usableHeight)> sizeForDisplay;
  bool resizable = true;
  // A hidden window still has a full context: tests and benchmarks draw off screen with it.
  bool hidden = false;
  bool vsync = true;
  int msaaSamples = 4;
};

class Window {
 public:
  // Null when there is no display or no OpenGL 3.3 core; `error` is then one line naming the
  // missing piece.
  static std::unique_ptr<Window> Create(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GlRenderer& renderer();

  // Handles every pending event: window changes here, input passed on as engine input
  // events (see SdlInput.h) to `sink` when given, e.g. `&InputModule::Push`.
  void PollEvents(const InputSink& sink = {});
  // Waits up to `timeoutMs` for the next event (what an idle loop does instead of spinning);
  // true when one is waiting. Handle it with PollEvents.
  bool WaitForEvent(int timeoutMs);

  bool quitRequested() const;
  void RequestQuit();
  // Minimised or hidden by the system: the game should pause.
  bool minimized() const;
  // True after a resize or an expose: the last frame has to be shown again even when the
  // scene did not change.
  bool needsPresent() const;

  // Shows the renderer's last frame and swaps buffers.
  void Present();

  int width() const;  // drawable pixels
  int height() const;
  float dpi() const;
  bool vsync() const;
  void SetTitle(std::string_view title);

 private:
  struct Impl;
  Window();
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
