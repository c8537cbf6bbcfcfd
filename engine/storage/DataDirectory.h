#pragma once
// Where a game keeps its files: the --data-dir override, else
// $XDG_DATA_HOME/<folder>, else $HOME/.local/share/<folder>, the folder being
// the game's own name.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/storage/Result.h"

namespace engine {

class DataDirectory {
 public:
  // Picks the directory, creates it if needed and checks it can be written.
  // Reads the environment at each call.
  static Result<std::filesystem::path> Resolve(std::optional<std::filesystem::path> override,
                                               const std::string& folder);

  // The directory this process uses; empty until SetCurrent.
  static std::filesystem::path Current();
  static void SetCurrent(std::filesystem::path path);
};

}  // namespace engine
