#pragma once
// The rendering benchmarks' GL window: hidden, no vsync, sized as the engine's default. Without
// one (no display: run under xvfb-run) the benchmark is skipped with the reason.
#ifdef WG_BENCH_GL
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Screen.h"
#include "engine/platform/Window.h"

namespace benchwindow {

inline std::unique_ptr<engine::Window> Open(benchmark::State& state, int msaaSamples = -1) {
  engine::WindowOptions o;
  o.title = "bench_render";
  o.hidden = true;
  o.vsync = false;
  if (msaaSamples >= 0) o.msaaSamples = msaaSamples;
  std::string error;
  auto window = engine::Window::Create(o, error);
  if (!window) {
    state.SkipWithError(("no GL window (run under xvfb-run): " + error).c_str());
    return nullptr;
  }
  engine::Screen::SetSize(window->width(), window->height());
  return window;
}

}  // namespace benchwindow
#endif
