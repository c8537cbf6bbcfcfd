#pragma once
// Where the game keeps its files: the --data-dir override, else
// $XDG_DATA_HOME/wormgame, else $HOME/.local/share/wormgame.
#include <filesystem>
#include <optional>

#include "engine/storage/Result.h"

namespace engine {

class DataDirectory {
 public:
  // Picks the directory, creates it if needed and checks it can be written.
  // Reads the environment at each call.
  static Result<std::filesystem::path> Resolve(std::optional<std::filesystem::path> override);

  // The directory this process uses; empty until SetCurrent.
  static std::filesystem::path Current();
  static void SetCurrent(std::filesystem::path path);
};

}  // namespace engine
