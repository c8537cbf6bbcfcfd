#pragma once
// The recipe file the shipped shapes are made from (assets/shapes/recipes.json):
//   { "format": 1,
//     "defs": { "house": <solid>, ... },
//     "shapes": [ { "name": "house_400", "solid": {"ref": "house"}, "voxels": 400 }, ... ] }
// "voxels" (optional) scales the solid evenly to about that many voxels. Each
// shape is written to <name>.json.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "engine/storage/Result.h"
#include "tools/shapes/Voxelizer.h"

namespace wormshape {

struct ShapeRecipe {
  std::string name;
  nlohmann::json solid;
  int voxels = 0;  // 0: the solid as it is
};

class ShapeRecipes {
 public:
  static constexpr int FORMAT_VERSION = 1;

  // Reads the file and checks every solid in it.
  static engine::Result<ShapeRecipes> Load(const std::filesystem::path& path);

  const std::vector<ShapeRecipe>& Shapes() const { return shapes_; }
  engine::Result<VoxelShape> Build(const ShapeRecipe& recipe) const;

 private:
  std::filesystem::path file_;
  nlohmann::json defs_ = nlohmann::json::object();
  std::vector<ShapeRecipe> shapes_;
};

}  // namespace wormshape
