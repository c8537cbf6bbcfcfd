#pragma once
// Whether every worm of a level can be released in the grid model: a worm is
// free when the cells ahead of its head, along its forward axis to the edge
// of the level's box, hold no cell of a worm still in place. Worms are
// released in rounds (every free worm of a round at once); the number of
// rounds is the depth of the blocking order.
#include <vector>

#include "game/puzzle/LevelFile.h"

namespace wormgen {

struct GridReleaseReport {
  int wormCount = 0;
  int freeAtStart = 0;
  int rounds = 0;
  std::vector<int> unreleasable;  // worm indices, ascending
  // Released worms in release order: round by round, each round ascending.
  std::vector<int> order;
  // The worms on each worm's ray (those it waits for), by worm index.
  std::vector<std::vector<int>> blockers;

  bool Ok() const { return unreleasable.empty(); }
};

// Expects a level that passed the level file checks.
GridReleaseReport CheckGridRelease(const game::LevelFile& level);

}  // namespace wormgen
