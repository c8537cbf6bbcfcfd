#pragma once
// Installs the engine modules every run needs, with the game's content they
// draw and play, in one place for the executable and the test harness.
#include <filesystem>

namespace engine {
class Engine;
class KeyValueStore;
}  // namespace engine

namespace app {

// The game's name on the user's disk: its data folder ($XDG_DATA_HOME/wormgame)
// and its log (wormgame.log in that folder); also the window's title.
inline constexpr const char* kProductName = "wormgame";

struct EngineSetupOptions {
  bool headless = true;
  std::filesystem::path dataDir;  // the key-value store's home
};

// Returns the key-value store (already installed as the process-wide one).
// The game's icons go to the shared sprite atlas and its synthesised sounds
// to the audio system.
engine::KeyValueStore& InstallEngineModules(engine::Engine& engine,
                                            const EngineSetupOptions& options);

}  // namespace app
