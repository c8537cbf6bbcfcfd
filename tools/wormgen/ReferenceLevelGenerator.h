#pragma once
// The generation exactly as designed, without any speed-up: grid cells as
// records, worms as cell lists, the list of empty cells shrinking by removal,
// and the release test walking every block list afresh. Slow (a full search
// per candidate); kept as the yardstick that LevelGenerator must match, cell
// for cell, and as the baseline of the benchmark.
#include <memory>
#include <string>
#include <vector>

#include "engine/util/Random.h"
#include "tools/wormgen/GenerationStats.h"
#include "tools/wormgen/GeneratorOptions.h"
#include "tools/wormgen/GridData.h"
#include "tools/wormgen/GridWorm.h"

namespace wormgen {

class ReferenceLevelGenerator {
 public:
  ReferenceLevelGenerator(const GridData& grid, GeneratorOptions options);

  bool GeneratePositions();
  std::vector<GridWorm> Worms() const;
  GenerationStats Stats() const;
  const std::string& Error() const { return error_; }

 private:
  enum class CellState { Disabled = 0, Empty = 1, Filled = 2 };
  struct Worm;
  struct GridCell {
    Worm* worm = nullptr;
    glm::ivec3 gridPos{0};
    glm::vec3 worldPos{0.0f};
    CellState state = CellState::Disabled;
  };
  struct Worm {
    std::vector<GridCell*> cells;  // head first
    bool isVisited = false;
    glm::ivec3 Direction() const { return cells[0]->gridPos - cells[1]->gridPos; }
  };

  // The dot filter: the head's normalised world position against d.
  static bool PointsInwards(const GridCell& head, const glm::ivec3& d);
  GridCell* At(const glm::ivec3& p);
  bool Inside(const glm::ivec3& p) const;
  void Initialize();
  std::vector<GridCell*> BlockList(const Worm& w);
  bool ReleaseTest(Worm* w);
  bool FindHead(GridCell** head, glm::ivec3* dir);
  GridCell* NextValidCell(Worm* w, bool atTail);
  void RemoveEmpty(GridCell* c);

  GridData grid_;
  GeneratorOptions opt_;
  engine::Random rng_;
  glm::ivec3 gridSize_{0};
  glm::vec3 centerOffset_{0.0f};
  std::vector<GridCell> cells_;
  std::vector<GridCell*> emptyCells_;
  std::vector<Worm*> worms_;
  std::vector<std::unique_ptr<Worm>> owned_;
  std::vector<glm::ivec3> directions_;
  bool canGenerate_ = true;
  int totalCellCount_ = 0;
  std::string error_;
};

}  // namespace wormgen
