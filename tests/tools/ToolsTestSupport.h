#pragma once
// Small shapes for the tool tests, made with the shape tool's solids.
#include <glm/vec3.hpp>
#include <string>

#include "tools/shapes/Solid.h"
#include "tools/shapes/Voxelizer.h"
#include "tools/wormgen/GridData.h"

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

}  // namespace toolstest
