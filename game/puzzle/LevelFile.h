#pragma once
// One authored level as it lies on disk (docs/level-format.md): plain data, no
// engine objects, so the level generator, the checks and the tests use it
// alone; the game turns it into its level data when a level loads.
//
// Every path runs from the head to the tail in level-local units on the unit
// grid; `forward` and `up` are the head's axes.
#include <filesystem>
#include <glm/vec3.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/storage/Result.h"
#include "game/core/LevelSettings.h"

namespace game {

struct LevelFileWorm {
  std::vector<glm::vec3> points;
  glm::vec3 forward{0.0f, 0.0f, 1.0f};
  glm::vec3 up{0.0f, 1.0f, 0.0f};
  // The material forced on this worm (challenge levels); none when absent.
  std::optional<std::string> forceColor;
};

struct LevelFile {
  static constexpr int FORMAT_VERSION = 1;
  // The game's maximum worm reach: no worm holds more points than this, and a
  // small level holds fewer (see MaxPointsPerWorm).
  static constexpr int MAX_WORM_POINTS = 100;
  // The most worms a level holds: well above any level we make (the largest
  // the benchmarks generate has this many), and a file with more is refused
  // before any of its worms is read.
  static constexpr int MAX_WORMS = 20000;

  int format = FORMAT_VERSION;
  std::string name;
  LevelSettings settings;
  int misclickCount = 5;
  bool isHardLevel = false;
  bool isChallengeLevel = false;
  int maxMoveCount = 0;
  std::vector<LevelFileWorm> worms;
};

// Reads and checks a level; every failure names the file (and the worm).
engine::Result<LevelFile> LoadLevelFile(const std::filesystem::path& path);
// The same from text already read; `path` only names the source in messages.
engine::Result<LevelFile> ParseLevelFile(const std::string& text,
                                         const std::filesystem::path& path);

// The load-time checks on a level already in memory: "" when it is sound,
// otherwise the first problem, naming `path` and the worm.
std::string CheckLevelFile(const LevelFile& level, const std::filesystem::path& path);

// How many points a worm of this level may hold: the game extends every worm
// into an array of min(level size + 30, 100) points, the level size being the
// largest side of the box around the level origin and all points, plus one.
int MaxPointsPerWorm(const LevelFile& level);

// The file's text: keys in a fixed order, one worm per line.
std::string LevelFileText(const LevelFile& level);
// Checks the level, then writes it atomically. On failure returns false, sets
// *error (if given) and leaves any previous file as it was.
bool WriteLevelFile(const std::filesystem::path& path, const LevelFile& level, std::string* error);

}  // namespace game
