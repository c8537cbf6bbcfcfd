#include "app/Application.h"

#include <csignal>
#include <filesystem>

#include "app/EngineSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/DataDirectory.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/util/Random.h"
#include "game/scenes/Boot.h"
#include "sdk/Services.h"
#include "sdk/ServicesConfig.h"

namespace app {
namespace {

volatile std::sig_atomic_t g_stop = 0;
void OnSignal(int) { g_stop = 1; }

struct ScopedStore {
  engine::KeyValueStore* store;
  ~ScopedStore() { engine::KeyValueStore::SetInstance(nullptr); }
};

}  // namespace

RunResult Run(const AppOptions& options) {
  engine::log::SetLevel(options.verbose ? engine::LogLevel::Debug : engine::LogLevel::Info);

  auto dir = engine::DataDirectory::Resolve(options.dataDir
                                                ? std::optional<std::filesystem::path>(*options.dataDir)
                                                : std::nullopt);
  if (!dir) return {1, dir.error};
  engine::DataDirectory::SetCurrent(dir.value);
  engine::log::SetFile((dir.value / "wormgame.log").string());
  if (options.seed) engine::Random::SeedShared(*options.seed);

  if (!options.headless) {
    return {1, "the window is not available in this build yet; run with --headless"};
  }

  double dt = options.fixedDt > 0 ? options.fixedDt : 1.0 / 60.0;
  engine::Engine engine{engine::EngineConfig{dt}};
  auto& store = InstallEngineModules(engine, {true, dir.value});
  ScopedStore scoped{&store};

  sdk::ServiceOverrides overrides;
  if (!options.ads.empty()) overrides.ads = sdk::ParseServiceMode(options.ads);
  overrides.offline = options.offline;
  overrides.neverReady = options.servicesNeverReady;
  if (!options.country.empty()) overrides.country = options.country;
  for (const auto& [key, value] : options.remote) overrides.remote[key] = value;
  overrides.seed = options.seed;
  sdk::Services::Install(engine, dir.value, overrides);

  game::BootResult boot = game::Boot(engine);
  if (!boot) return {1, boot.error};

  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  for (int frame = 0; options.frames < 0 || frame < options.frames; ++frame) {
    if (g_stop || engine.quitRequested()) break;
    engine.Tick();
  }
  engine.Quit();
  engine::log::Info("wormgame: ran {} frames", engine.clocks().frameCount);
  engine::log::SetFile("");
  return {};
}

}  // namespace app
