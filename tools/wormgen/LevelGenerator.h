#pragma once
// Fills the active cells of a grid with worms such that all of them can be
// released in some order: heads are placed first (each passing the release
// test), then every worm grows by at most one cell per pass at its tail or,
// failing that, at its head, while any worm can grow. A change is accepted
// only when the changed worm is not blocked, directly or through a chain of
// blocked worms, by itself; the blocked-by relation therefore never has a cycle.
// With the dot filter, no head points towards the centre: neither a head as
// placed nor a cell that growth adds in front of a head.
//
// The release test is the depth-first search over block lists; this version
// keeps each worm's block list until a cell on its ray changes, skips the
// search when the change cannot close a cycle, tries a change without making
// it, and keeps a topological order of the blocked-by relation that bounds
// the search (without it, heads pointing every way made the search cover
// most of the level, and the generation grew with the cube of the worms).
// Its results equal those of ReferenceLevelGenerator, the plain form, for
// every seed.
#include <memory>
#include <string>
#include <vector>

#include "tools/wormgen/GenerationStats.h"
#include "tools/wormgen/GeneratorOptions.h"
#include "tools/wormgen/GridData.h"
#include "tools/wormgen/GridWorm.h"

namespace wormgen {

class LevelGenerator {
 public:
  LevelGenerator(const GridData& grid, GeneratorOptions options);
  ~LevelGenerator();
  LevelGenerator(const LevelGenerator&) = delete;
  LevelGenerator& operator=(const LevelGenerator&) = delete;

  // Runs the generation once. False when the grid is too small for the
  // requested worms (Error() says so, and no worm is placed); placement that
  // runs out of heads stops with fewer worms and still returns true.
  bool GeneratePositions();

  std::vector<GridWorm> Worms() const;
  GenerationStats Stats() const;
  // Grid size * 0.5 - 0.5: world position = grid position - offset.
  glm::vec3 CenterOffset() const;
  const std::string& Error() const;
  // How many release tests ran the full search (for the benchmark).
  long long SearchCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace wormgen
