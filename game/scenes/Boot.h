#pragma once
// The game's entry for the executable: reads and checks the settings assets,
// registers the scenes and asks for the start scene. The engine (with its
// key-value store and data directory set up) is the caller's; the first
// scene comes up on the next Tick().
#include <filesystem>
#include <string>

namespace engine {
class Engine;
}

namespace game {

struct BootOptions {
  // The folder holding settings/, levels/ and the kit's Tidewell/ (the
  // repository's assets/). Empty: the kit's search ($WORMGAME_ASSETS, else an
  // "assets" folder in the working directory or near the executable).
  std::filesystem::path assetsDir;
};

struct BootResult {
  bool ok = false;
  // One line naming the file and the field, when !ok.
  std::string error;
  explicit operator bool() const { return ok; }
};

BootResult Boot(engine::Engine& engine, const BootOptions& options = {});

}  // namespace game
