#pragma once
// The list of shipped levels and how each is generated (assets/levels/
// manifest.json). The order of "levels" is the play order; each entry names
// its output file, its shape in the shapes folder, the worm count, the seed and
// the level's flags. Both file names are plain names, never paths.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Result.h"
#include "game/core/LevelSettings.h"

namespace wormgen {

struct ManifestLevel {
  std::string file;   // "Level_001.json"; the level is named after it
  std::string shape;  // "cube_3.json"
  int worms = 0;
  uint64_t seed = 0;
  bool dotFilter = true;
  int maxPoints = 100;
  game::LevelSettings settings;
  int misclickCount = 5;
  bool isHardLevel = false;
  // A challenge stage: "time", "colorBox" or "treasureHunt" (ChallengeMode.h).
  std::string challenge;
  // Treasure Hunt: taps allowed beyond the fewest that free the king worms.
  int moveMargin = 5;
};

struct LevelManifest {
  static constexpr int FORMAT_VERSION = 1;
  std::vector<ManifestLevel> levels;

  static engine::Result<LevelManifest> Load(const std::filesystem::path& path);
};

}  // namespace wormgen
