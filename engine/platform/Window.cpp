/*
 * Opens an SDL window with an OpenGL 3.3 core context and a GlRenderer, and keeps the state a main
 * loop asks for. PollEvents offers each event to the input translator first and uses the rest to
 * update the quit, minimised and needs-present flags. A size change goes through UpdateSize, which
 * brings the cached sizes, the input scaling and the global Screen into step. Present draws at the
 * cached size, swaps and clears the needs-present flag.
 */
#include "engine/platform/Window.h"

#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/GlRenderer.h"

namespace engine {

// Filled step by step in Create. The destructor tests each member, so it can also clean up after a
// creation that stopped halfway.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  std::unique_ptr<GlRenderer> renderer;
  bool videoStarted = false;
  bool quit = false;
  bool minimized = false;
  bool needsPresent = true;
  bool vsync = false;
  int drawW = 0, drawH = 0;
  int winW = 0, winH = 0;
  float dpi = 96.0f;
  SdlInput input;

  ~Impl() {
    renderer.reset();  // its GL objects go while the context is still current
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  // Reads the sizes anew and passes them on to everything that depends on them. Needs an existing
  // window.
  void UpdateSize() {
    SDL_GL_GetDrawableSize(window, &drawW, &drawH);
    SDL_GetWindowSize(window, &winW, &winH);
    drawW = std::max(drawW, 1);
    drawH = std::max(drawH, 1);
    winW = std::max(winW, 1);
    winH = std::max(winH, 1);
    // Physical DPI when the system knows it; otherwise 96 scaled by the HiDPI factor.
    float scale = static_cast<float>(drawW) / static_cast<float>(winW);
    float ddpi = 0.0f;
    int display = SDL_GetWindowDisplayIndex(window);
    // Values outside 20 to 1000 are taken as a bad report; written as a negated range, the test
    // turns away NaN too. With the fallback, a 2560 pixel drawable in a 1280 unit window gives 96
    // * 2 = 192 dpi.
    if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 ||
        !(ddpi > 20.0f && ddpi < 1000.0f))
      ddpi = 96.0f;
    dpi = ddpi * scale;
    input.SetSizes(winW, winH, drawW, drawH);
    Screen::SetSize(drawW, drawH);
    Screen::SetDpi(dpi);
  }
};

Window::Window() : impl_(std::make_unique<Impl>()) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowOptions& options, std::string& error) {
  std::unique_ptr<Window> w(new Window());
  Impl& m = *w->impl_;
  // Goes with SDL_MAIN_HANDLED above: the program keeps its own main, and SDL has to be told so
  // before it is initialised.
  SDL_SetMainReady();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    error = fmt::format("no display for the window: SDL video did not start ({}){}", SDL_GetError(),
                        (!display || !*display) && (!wayland || !*wayland)
                            ? "; DISPLAY is not set (run with --headless, or under xvfb-run)"
                            : "");
    return nullptr;
  }
  // Set only after a successful start, so the destructor's SDL_QuitSubSystem matches one
  // SDL_InitSubSystem.
  m.videoStarted = true;

  // SDL reads these attributes while creating the window and the context, so they must be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // Depth and multisampling live in the renderer's own framebuffer.
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  int width = options.width, height = options.height;
  SDL_Rect usable{};
  // Centred windows open on the first display.
  if (options.sizeForDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 &&
      usable.h > 0) {
    // The caller may fit the size to the display's usable area. A result with a width or height of
    // zero or less is ignored, and the size from the options stands.
    WindowSize fit = options.sizeForDisplay(usable.w, usable.h);
    if (fit.width > 0 && fit.height > 0) {
      width = fit.width;
      height = fit.height;
    }
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  m.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              std::max(width, 1), std::max(height, 1), flags);
  if (!m.window) {
    error = fmt::format("could not open a {}x{} OpenGL window: {}", width, height, SDL_GetError());
    return nullptr;
  }
  m.context = SDL_GL_CreateContext(m.window);
  if (!m.context) {
    error = fmt::format("OpenGL 3.3 core context not available: {}", SDL_GetError());
    return nullptr;
  }
  // The swap interval and the renderer's GL calls both act on the current context, so this comes
  // before them.
  SDL_GL_MakeCurrent(m.window, m.context);
  if (options.vsync) {
    // Adaptive first, then plain vsync.
    m.vsync = SDL_GL_SetSwapInterval(-1) == 0 || SDL_GL_SetSwapInterval(1) == 0;
  } else {
    SDL_GL_SetSwapInterval(0);
  }

  GlRendererOptions ro;
  ro.msaaSamples = options.msaaSamples;
  m.renderer = GlRenderer::Create(ro, error);
  if (!m.renderer) return nullptr;
  // The system may grant another size than the one requested, so the real one is read back. This
  // also gives Screen and the input their first values before any event arrives.
  m.UpdateSize();
  log::Info("window: {}x{} pixels ({}x{} window units, {:.0f} dpi), vsync {}, video driver {}",
            m.drawW, m.drawH, m.winW, m.winH, m.dpi, m.vsync ? "on" : "off",
            SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "?");
  return w;
}

GlRenderer& Window::renderer() {
  return *impl_->renderer;
}

// Empties the queue without waiting. The sink runs inside this loop, on the calling thread.
void Window::PollEvents(const InputSink& sink) {
  Impl& m = *impl_;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (m.input.Translate(e, sink)) continue;
    switch (e.type) {
      case SDL_QUIT:
        m.quit = true;
        break;
      // Mobile systems announce a move to the background with application events; they share the
      // flag with a minimised desktop window.
      case SDL_APP_WILLENTERBACKGROUND:
        m.minimized = true;
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        m.minimized = false;
        m.needsPresent = true;
        break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED:
          case SDL_WINDOWEVENT_RESIZED:
            // SDL can send both events for one resize. The second call just reads the same sizes
            // again.
            m.UpdateSize();
            m.needsPresent = true;
            break;
          case SDL_WINDOWEVENT_EXPOSED:
            m.needsPresent = true;
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            m.minimized = true;
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
            m.minimized = false;
            m.needsPresent = true;
            break;
          default:
            break;
        }
        break;
      default:
        break;
    }
  }
}

bool Window::WaitForEvent(int timeoutMs) {
  // Passing null leaves the event in the queue, so the next PollEvents still gets it. A negative
  // timeout becomes 0, which checks without waiting.
  return SDL_WaitEventTimeout(nullptr, std::max(timeoutMs, 0)) == 1;
}

bool Window::quitRequested() const {
  return impl_->quit;
}
// Only raises the flag, as SDL_QUIT does; the window stays open until its owner destroys it.
void Window::RequestQuit() {
  impl_->quit = true;
}
bool Window::minimized() const {
  return impl_->minimized;
}
// Starts out true so that the first frame gets shown. Later it is set when the window is resized,
// uncovered or restored, and it stays set until Present.
bool Window::needsPresent() const {
  return impl_->needsPresent;
}

// The swap shows what was just drawn into the back buffer, so it must follow PresentTo.
void Window::Present() {
  Impl& m = *impl_;
  m.renderer->PresentTo(m.drawW, m.drawH);
  SDL_GL_SwapWindow(m.window);
  m.needsPresent = false;
}

// Width and height are drawable pixels, not window units; the two differ on HiDPI displays.
int Window::width() const {
  return impl_->drawW;
}
int Window::height() const {
  return impl_->drawH;
}
float Window::dpi() const {
  return impl_->dpi;
}
bool Window::vsync() const {
  return impl_->vsync;
}
void Window::SetTitle(std::string_view title) {
  // A string_view need not end in a null character, which SDL expects, hence the copy.
  SDL_SetWindowTitle(impl_->window, std::string(title).c_str());
}

}  // namespace engine
