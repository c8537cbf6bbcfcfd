/*
 * Carries one run from its options to an exit code. `Run` sets up the process-wide things first
 * (log, data directory, random seed, wall clock), then the engine and its modules, something to
 * draw with, the services and the first scene, and then ticks frames until a limit, a signal or a
 * quit request. Much of the safety lies in the order of the locals: they are destroyed in reverse,
 * so each guard clears a shared pointer while its target still exists, also on the early error
 * returns.
 */
#include "app/Application.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <memory>
#include <string>

#include "app/EngineDemo.h"
#include "app/EngineSetup.h"
#include "app/WindowSize.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WallClock.h"
#include "engine/input/InputModule.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/OffscreenContext.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SdlAudioBackend.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Random.h"
#include "game/core/ABTestOverrides.h"
#include "game/core/GameContext.h"
#include "game/scenes/Boot.h"
#include "game/scenes/MainScene.h"
#include "sdk/Services.h"
#include "sdk/ServicesConfig.h"

namespace app {
namespace {

// The handler does no more than set this flag, as little else is allowed in a signal handler. The
// frame loop looks at it before each tick.
volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) {
  g_stop = 1;
}

// Declared after the engine in `Run`, so the process-wide pointer is cleared before the engine
// goes down with its modules.
struct ScopedStore {
  engine::KeyValueStore* store;
  ~ScopedStore() { engine::KeyValueStore::SetInstance(nullptr); }
};

}  // namespace

RunResult Run(const AppOptions& options) {
  engine::log::SetLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);

  auto dir = engine::DataDirectory::Resolve(
      options.dataDir ? std::optional<std::filesystem::path>(*options.dataDir) : std::nullopt,
      kProductName);
  if (!dir) return {1, dir.error};
  engine::DataDirectory::SetCurrent(dir.value);
  engine::log::SetFile((dir.value / (std::string(kProductName) + ".log")).string());
  if (options.seed) engine::Random::SeedShared(*options.seed);
  std::optional<engine::StartedWallClock> movedClock;
  if (options.now) {
    movedClock.emplace(*options.now);
    engine::WallClock::SetSource(&*movedClock);
    engine::log::Info("wall clock starts at {}", engine::FormatIso8601(*options.now));
  }
  // Must stay below `movedClock`: its destructor then runs first, and the wall clock never points
  // at a destroyed source.
  struct RestoreClock {
    ~RestoreClock() { engine::WallClock::SetSource(nullptr); }
  } restoreClock;

  // Headless runs are deterministic: a fixed step unless told otherwise.
  double dt = options.fixedDt > 0 ? options.fixedDt : (options.headless ? 1.0 / 60.0 : 0.0);
  // The run's game state; it outlives the engine, whose teardown still reaches it.
  game::GameContext context;
  // `ParseOptions` checked only the KEY=VALUE form; whether the key exists is found out here, with
  // the same exit code 2 as other bad flags.
  for (const auto& [key, value] : options.ab)
    if (!game::ForceABTestValue(key, value))
      return {2, "--ab: no A/B test has the key \"" + key + "\" (see --help)"};
  if (auto screens = game::scenes::MainSceneOptions::ParseScreens(options.screens))
    game::scenes::MainSceneOptions::Get().screens = *screens;
  engine::Engine engine{engine::EngineConfig{dt}};
  auto& store = InstallEngineModules(engine, {options.headless, dir.value});
  ScopedStore scoped{&store};
  auto* render = engine.GetModule<engine::RenderSystem>();

  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::OffscreenContext> offscreen;
  if (!options.headless) {
    std::string error;
    engine::WindowOptions windowOptions;
    windowOptions.title = kProductName;
    windowOptions.sizeForDisplay = &PortraitWindowSize;
    window = engine::Window::Create(windowOptions, error);
    if (!window) return {1, error + " (use --headless to run without a window)"};
    render->SetRenderer(&window->renderer());
    engine.GetModule<engine::AudioSystem>()->SetBackend(
        std::make_unique<engine::SdlAudioBackend>());
  } else if (!options.screenshot.empty()) {
    // Without a window the frames are drawn by nothing; a screenshot needs them really drawn.
    std::string error;
    offscreen = engine::OffscreenContext::Create({}, error);
    if (!offscreen)
      return {1, "--screenshot needs OpenGL to draw the frame headless, but there is " + error};
    render->SetRenderer(&offscreen->renderer());
  }
  // Declared after the window and the offscreen context, so the render system lets go of the
  // renderer before its owner is destroyed.
  struct DetachRenderer {
    engine::RenderSystem* rs;
    ~DetachRenderer() {
      if (rs) rs->SetRenderer(nullptr);
    }
  } detach{render};

  sdk::ServiceOverrides overrides;
  // An empty text means the flag was not given; the override is then left unset, so the configured
  // value stands.
  if (!options.ads.empty()) overrides.ads = sdk::ParseServiceMode(options.ads);
  if (!options.review.empty()) overrides.review = sdk::ParseServiceMode(options.review);
  overrides.offline = options.offline;
  overrides.neverReady = options.servicesNeverReady;
  if (!options.country.empty()) overrides.country = options.country;
  // Assigned by key, so when a key is repeated the last value wins.
  for (const auto& [key, value] : options.remote) overrides.remote[key] = value;
  overrides.seed = options.seed;
  sdk::Services::Install(engine, dir.value, overrides);

  if (options.engineDemo) {
    RegisterEngineDemo(engine.scenes());
    engine.scenes().LoadSceneAsync(kEngineDemoScene);
  } else {
    game::BootResult boot = game::Boot(engine);
    if (!boot) return {1, boot.error};
  }

  // Until here a Ctrl-C ends the process at once; from now on it ends the loop, and the normal
  // shutdown below still runs.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  using Clock = std::chrono::steady_clock;
  // A negative `options.frames` never reaches its limit; 3 runs frames 0, 1 and 2.
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (g_stop || engine.quitRequested()) break;
    auto frameStart = Clock::now();
    // Events are polled before the tick, so that this frame already sees the input.
    if (window) {
      window->PollEvents(&engine::InputModule::Push);
      if (window->quitRequested()) break;
      engine.SetPaused(window->minimized());
    }
    engine.Tick();
    // Headless frames are not paced; they run as fast as they can.
    if (!window) continue;
    const bool drawn = render->FrameChanged() || window->needsPresent();
    if (drawn) window->Present();
    // Keep to the target frame rate: vsync paces presented frames; otherwise
    // (nothing moved, or no vsync) wait for input or the next frame's time.
    if (drawn && window->vsync()) continue;
    // The fallback to 60 also keeps a target of zero out of the division below.
    int fps = engine::Time::targetFrameRate() > 0 ? engine::Time::targetFrameRate() : 60;
    auto budget = std::chrono::microseconds(1000000 / fps);
    auto left =
        budget - std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - frameStart);
    // At 60 frames a second the budget is 16666 µs; a frame that took 5000 leaves 11666, so the
    // wait is 11 ms. A frame over budget gives a negative rest, which becomes no wait.
    int ms = static_cast<int>(std::max<int64_t>(0, left.count() / 1000));
    // Nothing is visible while minimized, so the loop turns only about ten times a second.
    if (window->minimized()) ms = 100;
    if (ms > 0) window->WaitForEvent(ms);
  }
  if (!options.screenshot.empty()) {
    engine::Image image;
    std::string error;
    // Read before `Quit` and with the renderer still attached. When `ReadPixels` fails, the save
    // is not tried and `error` stays empty, hence the optional suffix in the message.
    if (!render->renderer().ReadPixels(image) ||
        !engine::SaveScreenshotPng(options.screenshot, image, &error)) {
      engine.Quit();
      return {1, "cannot write the screenshot " + options.screenshot +
                     (error.empty() ? "" : ": " + error)};
    }
  }
  // Comes before the log file is closed, so that anything logged during the shutdown can still
  // reach it.
  engine.Quit();
  engine::log::Info("wormgame: ran {} frames", engine.clocks().frameCount);
  engine::log::SetFile("");
  return {};
}

}  // namespace app
