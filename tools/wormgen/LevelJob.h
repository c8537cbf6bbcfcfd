#pragma once
// One level made from one shape: load the shape, generate, build the level
// and check it as the game will. Shared by the single and the batch mode.
#include <filesystem>
#include <string>

#include "game/puzzle/LevelFile.h"
#include "tools/wormgen/GenerationStats.h"
#include "tools/wormgen/GeneratorOptions.h"

namespace wormgen {

struct LevelJob {
  std::filesystem::path shapeFile;
  GeneratorOptions generator;
  std::string name;  // the level object's name
  game::LevelSettings settings;
  int misclickCount = 5;
  bool isHardLevel = false;
};

struct LevelJobResult {
  enum class Status { Ok, BadInput, Failed };
  Status status = Status::Ok;
  std::string error;           // BadInput / Failed
  std::string warning;         // Ok with fewer worms than asked for
  std::string generatorError;  // the generator's own line ("Grid size is too small …")
  GenerationStats stats;
  int voxelCount = 0;
  game::LevelFile level;
};

LevelJobResult RunLevelJob(const LevelJob& job);

}  // namespace wormgen
