#pragma once
// Small shapes for the tool tests, made with the shape tool's solids.
#include <glm/vec3.hpp>
#include <string>
#include <utility>

#include "engine/storage/Result.h"
#include "game/puzzle/LevelFile.h"
#include "tools/shapes/Solid.h"
#include "tools/shapes/Voxelizer.h"
#include "tools/wormgen/GridData.h"
#include "tools/wormgen/GridWormInstantiator.h"
#include "tools/wormgen/LevelGenerator.h"

namespace toolstest {

inline wormgen::GridData Grid(const wormshape::VoxelShape& shape) {
  wormgen::GridData g;
  g.Bounds = shape.extent + 1;
  g.CellsActiveStates.assign(static_cast<size_t>(g.Bounds.x * g.Bounds.y * g.Bounds.z), 0);
  for (const glm::ivec3& v : shape.voxels)
    g.CellsActiveStates[static_cast<size_t>(g.Index(v.x, v.y, v.z))] = 1;
  return g;
}

inline wormgen::GridData Grid(const wormshape::Solid& solid) {
  return Grid(wormshape::Voxelizer::Voxelize(solid).value);
}

inline wormgen::GridData Box(int x, int y, int z) {
  return Grid(wormshape::MakeBox(glm::vec3(x, y, z)));
}

// A level of exactly `worms` worms generated in a ball of the given radius
// (seed 1), as the large-level tests and benchmarks use; an error when the
// ball is too small for them.
inline engine::Result<game::LevelFile> GeneratedBall(int worms, float radius, bool dotFilter,
                                                     std::string name) {
  wormgen::GeneratorOptions o;
  o.wormCount = worms;
  o.doDotFilter = dotFilter;
  o.seed = 1;
  wormgen::LevelGenerator generator(Grid(wormshape::MakeEllipsoid(glm::vec3(radius))), o);
  if (!generator.GeneratePositions() || generator.Stats().wormCount != worms)
    return engine::Result<game::LevelFile>::Failure("the ball is too small for its worms");
  return engine::Result<game::LevelFile>::Success(wormgen::GridWormInstantiator::BuildLevel(
      generator.Worms(), generator.CenterOffset(), std::move(name)));
}

}  // namespace toolstest
