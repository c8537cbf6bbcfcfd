#pragma once
// docs/levels-index.md: one table row per shipped level, written by the batch.
#include <string>
#include <vector>

namespace wormgen {

struct LevelsIndexRow {
  int number = 0;  // 1-based play order
  std::string file;
  std::string shape;
  int voxels = 0;
  int worms = 0;
  int freeAtStart = 0;
  int depth = 0;  // rounds needed when every free worm is released each round
  bool hard = false;
};

std::string LevelsIndexText(const std::vector<LevelsIndexRow>& rows, const std::string& manifest);

}  // namespace wormgen
