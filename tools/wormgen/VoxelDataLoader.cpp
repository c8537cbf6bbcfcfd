/*
 * Turns the text of a voxel shape into grid data, or into one error message that names the source.
 * Load reads the file and passes its text to Parse, which builds the JSON tree and gives it to
 * Read. Read checks the sizes before it allocates the grid, then marks the listed cells. Inside, a
 * bad shape is thrown as a ShapeError; Parse catches it, so callers get a Result instead of that
 * exception.
 */
#include "tools/wormgen/VoxelDataLoader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"

namespace wormgen {
namespace {

using json = nlohmann::json;

// Carries a message without the path, which Read does not know; Parse puts the path in front.
struct ShapeError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A whole number; exporters sometimes write 3.0 for 3. A number beyond the
// range of long long (far beyond any grid) reads as the nearer end of that
// range, never wrapped, so the range checks refuse it; messages quote the
// number as the file gives it.
long long WholeNumber(const json& object, const char* key, const std::string& where) {
  auto it = object.find(key);
  if (it == object.end()) throw ShapeError(fmt::format("{}: \"{}\" is missing", where, key));
  const json& v = *it;
  constexpr long long kMax = std::numeric_limits<long long>::max();
  constexpr long long kMin = std::numeric_limits<long long>::min();
  if (v.is_number_unsigned()) {
    const uint64_t u = v.get<uint64_t>();
    // Clamped before the cast, since a value above kMax does not fit the signed type.
    return u > static_cast<uint64_t>(kMax) ? kMax : static_cast<long long>(u);
  }
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number_float()) {
    const double d = v.get<double>();
    // The finite test is needed because infinity equals its own floor. 3.0 passes and gives 3; 3.5
    // falls through to the throw below.
    if (std::isfinite(d) && d == std::floor(d)) {
      // kMax has no exact double, so the test uses 2^63, the first value too large to cast. The
      // lower end is itself a long long, hence the strict comparison on the next line. Casting a
      // double outside these limits would be undefined.
      if (d >= 0x1p63) return kMax;
      if (d < -0x1p63) return kMin;
      return static_cast<long long>(d);
    }
  }
  throw ShapeError(
      fmt::format("{}: \"{}\" must be a whole number, found {}", where, key, v.dump()));
}

GridData Read(const json& root) {
  if (!root.is_object()) throw ShapeError("expected a JSON object");
  auto dims = root.find("dimension");
  if (dims == root.end()) throw ShapeError("missing \"dimension\"");
  if (!dims->is_array() || dims->empty())
    throw ShapeError("\"dimension\" must be a non-empty array of {width, height, depth}");
  const json& dim = dims->front();
  if (!dim.is_object()) throw ShapeError("\"dimension\"[0] must be an object");
  long long size[3];
  const char* names[3] = {"width", "height", "depth"};
  for (int i = 0; i < 3; ++i) {
    size[i] = WholeNumber(dim, names[i], "\"dimension\"[0]");
    if (size[i] < 0)
      throw ShapeError(
          fmt::format("\"dimension\"[0]: {} {} is negative", names[i], dim.at(names[i]).dump()));
    // This cap comes before the additions below: a size clamped to the top of long long would
    // overflow on + 1, and the bounds must fit an int.
    if (size[i] > VoxelDataLoader::MAX_DIMENSION)
      throw ShapeError(fmt::format("\"dimension\"[0]: {} {} is larger than {}", names[i],
                                   dim.at(names[i]).dump(), VoxelDataLoader::MAX_DIMENSION));
  }
  GridData grid;
  grid.Bounds = glm::ivec3(static_cast<int>(size[0] + 1), static_cast<int>(size[1] + 1),
                           static_cast<int>(size[2] + 1));
  // Multiplied as long long from the first factor on. Sizes of 255 each give 256 x 256 x 256 =
  // 16777216 cells, exactly the limit; raising one of them to 256 is refused.
  const long long cells = 1LL * grid.Bounds.x * grid.Bounds.y * grid.Bounds.z;
  if (cells > VoxelDataLoader::MAX_CELLS)
    throw ShapeError(fmt::format("the grid of {}x{}x{} cells is too large (at most {} cells)",
                                 grid.Bounds.x, grid.Bounds.y, grid.Bounds.z,
                                 VoxelDataLoader::MAX_CELLS));

  auto voxels = root.find("voxels");
  if (voxels == root.end()) throw ShapeError("missing \"voxels\"");
  if (!voxels->is_array()) throw ShapeError("\"voxels\" must be an array");
  if (voxels->empty()) throw ShapeError("the shape has no voxels");
  // Allocated only once the cell count has passed its limit, so a file cannot ask for a huge grid.
  grid.CellsActiveStates.assign(static_cast<size_t>(cells), 0);
  for (size_t i = 0; i < voxels->size(); ++i) {
    const json& v = (*voxels)[i];
    const std::string where = fmt::format("voxel {}", i);
    if (!v.is_object()) throw ShapeError(where + ": expected an object {x, y, z}");
    const long long x = WholeNumber(v, "x", where);
    const long long y = WholeNumber(v, "y", where);
    const long long z = WholeNumber(v, "z", where);
    // Compared while still long long, so the casts to int below cannot wrap and the index stays
    // inside the grid. A width of 2 gives Bounds.x 3 and allows x from 0 to 2.
    if (x < 0 || y < 0 || z < 0 || x >= grid.Bounds.x || y >= grid.Bounds.y || z >= grid.Bounds.z)
      throw ShapeError(fmt::format(
          "voxel {} at ({}, {}, {}) is outside the {}x{}x{} grid (x 0..{}, y 0..{}, z 0..{})", i,
          v.at("x").dump(), v.at("y").dump(), v.at("z").dump(), grid.Bounds.x, grid.Bounds.y,
          grid.Bounds.z, size[0], size[1], size[2]));
    // A voxel listed twice just sets the same cell to 1 again.
    grid.CellsActiveStates[static_cast<size_t>(
        grid.Index(static_cast<int>(x), static_cast<int>(y), static_cast<int>(z)))] = 1;
  }
  return grid;
}

}  // namespace

engine::Result<GridData> VoxelDataLoader::Parse(const std::string& text,
                                                const std::filesystem::path& path) {
  using R = engine::Result<GridData>;
  engine::Result<json> root = engine::ParseJson(text, path);
  if (!root) return R::Failure(std::move(root.error));
  try {
    return R::Success(Read(root.value));
  } catch (const ShapeError& e) {
    // Must stand before the std::exception handler, which would otherwise take ShapeError as well.
    return R::Failure(fmt::format("{}: {}", path.string(), e.what()));
  } catch (const std::exception& e) {
    return R::Failure(engine::detail::DescribeJsonError(path, e));
  }
}

engine::Result<GridData> VoxelDataLoader::Load(const std::filesystem::path& path) {
  // With an error code the test returns false instead of throwing, so a directory or a failed
  // lookup ends in the same message as an absent file.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec))
    return engine::Result<GridData>::Failure(path.string() + ": the file is missing");
  std::string text, error;
  if (!engine::ReadFile(path, &text, &error)) return engine::Result<GridData>::Failure(error);
  return Parse(text, path);
}

}  // namespace wormgen
