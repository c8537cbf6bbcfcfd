// The real game, booted headless through its own start-up path (the game
// tests' harness: the engine modules the executable installs, the services'
// stand-ins, the boot scene, the shipped assets), with a fixed frame time and
// a manual wall clock.
//
// - A frame of a shipped level once it has loaded: Level_071 (about 200
//   worms) and Level_099 (the largest), idle and with 20 worms crawling out
//   and back; heap allocations per frame are counted (the whole process's,
//   tests/support/AllocationCounter.h).
// - Start-up: the boot, then the frames up to the first playable one, of
//   level 1 and of the two levels above. "boot_ms" is the boot alone,
//   "load_ms" the frames from there until the level is in play (its load);
//   the reported time is both. "peak_MB" is the process's peak resident size
//   (VmHWM) over the measured part, reset before it, and "peak_rise_MB" that
//   peak above the resident size at its start (the start-up runs first in
//   the process, before the frames' levels). Frames are not paced: the
//   stand-ins' answer delays pass in game time, so the wall time here is the
//   game's own work.
// - In the window (hidden, the GL backend as the executable sets it up; Mesa's
//   software renderer under Xvfb here): a frame of level 1 and of Level_099 in
//   one run, their ratio, and the draw calls of each; and the load of
//   Level_099 with every frame drawn and presented, against its frame count
//   at 60 frames a second. Skipped with a message when there is no display.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench/FrameLoop.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/support/AllocationCounter.h"

namespace {

using Clock = std::chrono::steady_clock;

gametest::HarnessOptions AtLevel(int level) {
  gametest::HarnessOptions o;
  o.prefs = {{"level_", level}};
  o.seed = 1;
  return o;
}

// A value in kB from /proc/self/status ("VmHWM", "VmRSS"); 0 when unread.
double StatusKb(const std::string& key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(key + ":", 0) == 0) return std::stod(line.substr(key.size() + 1));
  return 0.0;
}

// Hands freed memory back to the system, then starts the peak resident size
// afresh from the current one, so that what earlier runs left in the heap
// does not count.
void ResetPeak() {
  ::malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

// Crawls out and back again, forever.
engine::Routine Shuttle(game::Worm* worm) {
  while (true) {
    co_await worm->MoveRoutine(3.0f, 1.0f);
    co_await worm->MoveRoutine(-3.0f, 1.0f);
  }
}

// range(0): the player's level (1-based).
void BM_GameStartup(benchmark::State& state) {
  engine::log::SetLevel(engine::LogLevel::Off);
  double boot = 0.0, load = 0.0, peak = 0.0, rise = 0.0;
  int frames = 0;
  for (auto _ : state) {
    ResetPeak();
    const double rssBefore = StatusKb("VmRSS");
    const auto t0 = Clock::now();
    gametest::GameHarness game(AtLevel(static_cast<int>(state.range(0))));
    const auto t1 = Clock::now();
    if (!game.ok()) {
      state.SkipWithError(game.BootError().c_str());
      break;
    }
    frames = 0;
    const bool playing = game.RunUntil(
        [&] {
          game::Level* level = game.CurrentLevel();
          const bool done = game.State() == game::GameState::Playing && level &&
                            level->Status() == game::LoadStatus::Loaded;
          if (!done) ++frames;
          return done;
        },
        3600);
    const auto t2 = Clock::now();
    if (!playing) {
      state.SkipWithError("the level did not come into play");
      break;
    }
    const double hwm = StatusKb("VmHWM");
    boot += std::chrono::duration<double>(t1 - t0).count();
    load += std::chrono::duration<double>(t2 - t1).count();
    peak = std::max(peak, hwm);
    rise = std::max(rise, hwm - rssBefore);
    state.SetIterationTime(std::chrono::duration<double>(t2 - t0).count());
    state.SetLabel(game.CurrentLevel()->Name());
    // The shutdown at the end of the body is not timed (manual time).
  }
  const double n = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
  state.counters["boot_ms"] = boot / n * 1e3;
  state.counters["load_ms"] = load / n * 1e3;
  state.counters["load_frames"] = frames;
  state.counters["peak_MB"] = peak / 1024.0;
  state.counters["peak_rise_MB"] = rise / 1024.0;
}
BENCHMARK(BM_GameStartup)
    ->ArgName("level")
    ->Arg(1)
    ->Arg(71)
    ->Arg(99)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// range(0): the player's level (1-based); range(1): worms crawling.
void BM_GameFrame(benchmark::State& state) {
  engine::log::SetLevel(engine::LogLevel::Off);
  gametest::GameHarness game(AtLevel(static_cast<int>(state.range(0))));
  if (!game.ok()) return state.SkipWithError(game.BootError().c_str());
  if (!game.RunUntilPlaying()) return state.SkipWithError("the level did not come into play");
  game::Level* level = game.CurrentLevel();
  const int crawling = static_cast<int>(state.range(1));
  int started = 0;
  for (const auto& ref : level->Worms()) {
    if (started == crawling) break;
    if (game::Worm* w = ref.get()) {
      w->StartRoutine(Shuttle(w));
      ++started;
    }
  }
  game.RunFrames(30);  // past the first tube builds
  state.SetLabel(level->Name());

  benchsupport::TickFramesCountingAllocations(state, game.Engine());
  state.counters["worms"] = static_cast<double>(level->Worms().size());
  state.counters["crawling"] = started;
}
BENCHMARK(BM_GameFrame)
    ->ArgNames({"level", "crawling"})
    ->ArgsProduct({{71, 99}, {0, 20}})
    ->Unit(benchmark::kMicrosecond);

// The window is made once: a second GL context in one process gains nothing.
engine::Window* BenchWindow(std::string& error) {
  static std::string reason;
  static std::unique_ptr<engine::Window> window = [] {
    engine::WindowOptions o;
    o.title = "bench";
    o.hidden = true;
    o.vsync = false;
    o.resizable = false;
    return engine::Window::Create(o, reason);
  }();
  error = reason;
  return window.get();
}

struct WindowRun {
  double loadSeconds = 0.0;
  int loadFrames = 0;
  double frameSeconds = 0.0;  // the median drawn and presented frame, the GPU's work included
  int drawCalls = 0;
  int triangles = 0;
  double meshUploads = 0.0;  // a frame's
};

// Boots at `level` drawing into the window, plays until the level is in play (each frame
// presented, as the executable does) and times `frames` frames after that.
bool RunInWindow(engine::Window& window, int level, int frames, WindowRun& out,
                 std::string& error) {
  gametest::GameHarness game(AtLevel(level));
  if (!game.ok()) {
    error = game.BootError();
    return false;
  }
  engine::RenderSystem* rs = game.Engine().GetModule<engine::RenderSystem>();
  engine::GlRenderer& gl = window.renderer();
  rs->SetRenderer(&gl);
  auto frame = [&] {
    game.Engine().Tick();
    if (rs->FrameChanged()) window.Present();
  };
  auto playing = [&] {
    game::Level* l = game.CurrentLevel();
    return game.State() == game::GameState::Playing && l && l->Status() == game::LoadStatus::Loaded;
  };
  // The boot's frames up to the level load are not the load.
  const auto t0 = Clock::now();
  int loadFrames = 0;
  while (!playing() && loadFrames < 3600) {
    frame();
    ++loadFrames;
  }
  gl.Finish();
  const auto t1 = Clock::now();
  if (!playing()) {
    error = "the level did not come into play";
    rs->SetRenderer(nullptr);
    return false;
  }
  for (int i = 0; i < 10; ++i) frame();
  gl.Finish();
  const int uploadsBefore = gl.totalMeshUploads();
  // The median frame: other work on the machine makes single frames slow now and then.
  std::vector<double> times;
  for (int i = 0; i < frames; ++i) {
    const auto a = Clock::now();
    frame();
    gl.Finish();
    times.push_back(std::chrono::duration<double>(Clock::now() - a).count());
  }
  std::nth_element(times.begin(), times.begin() + frames / 2, times.end());
  out.meshUploads = static_cast<double>(gl.totalMeshUploads() - uploadsBefore) / frames;
  out.loadSeconds = std::chrono::duration<double>(t1 - t0).count();
  out.loadFrames = loadFrames;
  out.frameSeconds = times[static_cast<size_t>(frames / 2)];
  out.drawCalls = gl.stats().drawCalls;
  out.triangles = gl.stats().triangles;
  rs->SetRenderer(nullptr);
  return true;
}

void BM_WindowFrameLevel1AgainstLargest(benchmark::State& state) {
  engine::log::SetLevel(engine::LogLevel::Off);
  std::string error;
  engine::Window* window = BenchWindow(error);
  if (!window) return state.SkipWithError(("no window to draw into (" + error + ")").c_str());
  WindowRun small, large;
  for (auto _ : state) {
    if (!RunInWindow(*window, 1, 60, small, error) || !RunInWindow(*window, 99, 60, large, error))
      return state.SkipWithError(error.c_str());
    state.SetIterationTime(small.frameSeconds + large.frameSeconds);
  }
  state.counters["level1_ms"] = small.frameSeconds * 1e3;
  state.counters["level99_ms"] = large.frameSeconds * 1e3;
  state.counters["ratio"] = large.frameSeconds / small.frameSeconds;
  state.counters["level1_calls"] = small.drawCalls;
  state.counters["level99_calls"] = large.drawCalls;
  state.counters["level99_triangles"] = large.triangles;
  state.counters["level99_uploads"] = large.meshUploads;
  // The one-worm-per-frame lay-out at 60 frames a second, against what it took here.
  state.counters["level99_load_frames"] = large.loadFrames;
  state.counters["level99_load_s"] = large.loadSeconds;
  state.counters["level99_load_vs_60fps"] = large.loadSeconds / (large.loadFrames / 60.0);
}
BENCHMARK(BM_WindowFrameLevel1AgainstLargest)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
