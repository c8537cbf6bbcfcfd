#pragma once
// Reads a voxel shape file into grid data:
//   { "dimension": [ { "width": W, "height": H, "depth": D } ],
//     "voxels": [ { "x": 0, "y": 0, "z": 0 }, ... ] }
// Only the first dimension entry counts; the grid is (W+1) x (H+1) x (D+1)
// cells and every listed voxel is an active cell. Other keys are ignored, as
// exporters add their own. Every problem is an error naming the file.
#include <filesystem>
#include <string>

#include "engine/storage/Result.h"
#include "tools/wormgen/GridData.h"

namespace wormgen {

class VoxelDataLoader {
 public:
  static constexpr int MAX_DIMENSION = 512;
  static constexpr long long MAX_CELLS = 1LL << 24;

  static engine::Result<GridData> Load(const std::filesystem::path& path);
  // `path` only names the source in messages.
  static engine::Result<GridData> Parse(const std::string& text, const std::filesystem::path& path);
};

}  // namespace wormgen
