#pragma once
// The game's assets folder, for every layer that reads files from it (the
// worms' assets, the settings, the kit's resources).
#include <filesystem>

namespace game {

class AssetsRoot {
 public:
  AssetsRoot() = delete;

  // The one set here, else $WORMGAME_ASSETS, else the first "assets" folder
  // found in the working directory or beside the executable (or up to three
  // folders above it), else "assets".
  static std::filesystem::path Get();
  // An empty path goes back to the search.
  static void Set(std::filesystem::path root);
};

}  // namespace game
