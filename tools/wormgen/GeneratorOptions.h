#pragma once
#include <cstdint>

#include "game/puzzle/LevelFile.h"

namespace wormgen {

struct GeneratorOptions {
  int wormCount = 0;
  // Heads must not point towards the centre of the grid.
  bool doDotFilter = false;
  uint64_t seed = 0;
  // A worm stops growing at this many cells, so that it fits the game's
  // worm array (see game::MaxPointsPerWorm).
  int maxPoints = game::LevelFile::MAX_WORM_POINTS;
};

}  // namespace wormgen
