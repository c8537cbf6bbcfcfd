#include "tools/wormgen/GenerationStats.h"

#include <fmt/format.h>

namespace wormgen {

std::string GenerationStats::Lines() const {
  const int filled = activeCells - emptyCells;
  // Single precision, written in the general format with at most 7
  // significant digits ("97.3913", "100").
  const float fillRate = activeCells > 0
                             ? static_cast<float>(filled) / static_cast<float>(activeCells) * 100.0f
                             : 0.0f;
  return fmt::format(
      "fill rate: {:.7g}%\nfilled: {}/{}\nunfilled {}\nworm count: {}\nshort worm count (1-3): "
      "{}\n",
      fillRate, filled, activeCells, emptyCells, wormCount, shortWormCount);
}

}  // namespace wormgen
