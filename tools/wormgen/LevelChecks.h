#pragma once
// The checks `wormgen --check` runs on a level that loaded, in order. Each
// answers ok or what is wrong: the grid model (cells and forward rays), then
// the game's own solvability test on the worms' real spheres.
#include <functional>
#include <string>
#include <vector>

#include "game/puzzle/LevelFile.h"

namespace wormgen {

struct LevelCheckOutcome {
  bool ok = true;
  std::string message;  // "ok", or the problem
  std::string details;  // figures for a closer look ("12 worms, 9 free at start, depth 3")
};

struct LevelCheck {
  std::string name;  // "grid model", "spheres"
  std::function<LevelCheckOutcome(const game::LevelFile&)> run;
};

std::vector<LevelCheck> DefaultLevelChecks();

}  // namespace wormgen
