/*
 * Counts the cells a shape makes active: any nonzero state counts, not just 1.
 */
#include "tools/wormgen/GridData.h"

#include <algorithm>

namespace wormgen {

int GridData::ActiveCount() const {
  return static_cast<int>(std::count_if(CellsActiveStates.begin(), CellsActiveStates.end(),
                                        [](uint8_t s) { return s != 0; }));
}

}  // namespace wormgen
