#pragma once
// Installs the engine modules every run needs, in one place for the
// executable and the test harness.
#include <filesystem>

namespace engine {
class Engine;
class KeyValueStore;
}  // namespace engine

namespace app {

struct EngineSetupOptions {
  bool headless = true;
  std::filesystem::path dataDir;  // the key-value store's home
};

// Returns the key-value store (already installed as the process-wide one).
engine::KeyValueStore& InstallEngineModules(engine::Engine& engine,
                                            const EngineSetupOptions& options);

}  // namespace app
