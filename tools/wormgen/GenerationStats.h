#pragma once
// The five statistics lines the generator prints after a run.
#include <string>

namespace wormgen {

struct GenerationStats {
  int activeCells = 0;
  int emptyCells = 0;
  int wormCount = 0;
  int shortWormCount = 0;  // worms of at most 3 cells

  // "fill rate: …%", "filled: …/…", "unfilled …", "worm count: …",
  // "short worm count (1-3): …", each ending in a newline.
  std::string Lines() const;
};

}  // namespace wormgen
