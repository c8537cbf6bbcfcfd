#pragma once
// Solids to voxel shapes: a voxel is in the shape when its centre (a point
// with whole coordinates) lies inside the solid. The shape is moved so that
// its smallest coordinates are 0.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/storage/Result.h"
#include "tools/shapes/Solid.h"

namespace wormshape {

struct VoxelShape {
  glm::ivec3 extent{0};            // largest x, y, z: the file's width, height, depth
  std::vector<glm::ivec3> voxels;  // ascending x, then y, then z
};

class Voxelizer {
 public:
  static constexpr int MAX_EXTENT = 512;

  static engine::Result<VoxelShape> Voxelize(const Solid& solid);
  // Scales the solid evenly so that its voxel count comes as close to
  // `target` as the search finds (ties go to the smaller scale).
  static engine::Result<VoxelShape> VoxelizeToCount(const Solid& solid, int target);
  // The voxel file text.
  static std::string ShapeText(const VoxelShape& shape);
};

}  // namespace wormshape
