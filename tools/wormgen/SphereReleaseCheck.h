#pragma once
// Whether every worm of a level can be released as the game itself sees it:
// the level is built and loaded headless in its own engine with physics, the
// worms laid out by the game's level with their real collision spheres, and
// after a physics step the game's solvability test (LevelEvaluator) runs on
// the level as it stands at the start. Where the grid model reasons about
// cells, this one meets the spheres on the curves the player sees, so a worm
// whose ray grazes a neighbour's bend shows up here.
//
// Runs on the calling thread, one check at a time: the engine, the data
// directory and the log level are the process's. It must not be called from
// inside a frame of another engine. For its run it points the data directory
// at a temporary folder, keeps the console quiet (what the game logs is
// collected and reported) and uses the built-in worm skins.
#include <string>
#include <vector>

#include "game/puzzle/LevelFile.h"

namespace wormgen {

struct SphereReleaseReport {
  int wormCount = 0;              // worms laid out
  int freeAtStart = 0;            // worms whose own blocking ray meets nothing
  int rays = 0;                   // rays the solvability test cast
  std::vector<int> unreleasable;  // worm indices the test never frees, ascending
  // The level could not be built, or the game logged a warning or an error
  // while building it; empty when it was built cleanly.
  std::string error;

  bool Ok() const { return error.empty() && unreleasable.empty(); }
};

// Expects a level that passed the level file checks.
SphereReleaseReport CheckSphereRelease(const game::LevelFile& level);

}  // namespace wormgen
