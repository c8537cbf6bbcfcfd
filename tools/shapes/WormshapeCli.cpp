/*
 * Reads the command line and runs one of two modes: a single solid given as JSON, or the shapes of
 * a recipe file. In both, a solid becomes a VoxelShape, which Write saves and describes on the
 * output stream, while problems go to the error stream. Bad usage or input returns at once, but a
 * recipe that cannot be built or written only sets the exit code, and the loop goes on with the
 * next one.
 */
#include "tools/shapes/WormshapeCli.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "tools/shapes/ShapeRecipes.h"
#include "tools/shapes/SolidParser.h"

namespace wormshape {
namespace {

constexpr int kOk = 0;
constexpr int kFailed = 1;
constexpr int kBadInput = 2;

// Extents are largest coordinates, so 1 is added to show sizes: an extent of 3 is printed as 4.
std::string Describe(const VoxelShape& s) {
  return fmt::format("{}x{}x{} grid, {} voxels", s.extent.x + 1, s.extent.y + 1, s.extent.z + 1,
                     s.voxels.size());
}

// The line on `out` appears only after the file has been written; a failure is reported here, so
// callers only choose the exit code.
bool Write(const std::filesystem::path& file, const VoxelShape& shape, std::ostream& out,
           std::ostream& err) {
  std::string error;
  if (!engine::WriteFileAtomic(file, Voxelizer::ShapeText(shape), &error)) {
    err << "wormshape: " << error << "\n";
    return false;
  }
  out << file.filename().string() << ": " << Describe(shape) << "\n";
  return true;
}

}  // namespace

int RunWormshape(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  std::string recipesFile, outDir, solidText, outFile;
  std::vector<std::string> only;
  int voxels = 0;
  bool list = false;
  CLI::App app{"Writes voxel shape files (the level generator's input) from simple solids."};
  app.name("wormshape");
  app.add_option("--recipes", recipesFile, "Make every shape of a recipe file");
  app.add_option("--out", outDir, "With --recipes: the folder the shapes go to");
  app.add_option("--only", only, "With --recipes: make only these shapes");
  app.add_flag("--list", list, "With --recipes: print the shapes without writing them");
  app.add_option("--solid", solidText, "Make one shape from a solid written as JSON");
  app.add_option("-o,--output", outFile, "With --solid: the file to write");
  app.add_option("--voxels", voxels, "With --solid: scale to about this many voxels")
      ->check(CLI::PositiveNumber);
  app.footer(
      "Examples:\n"
      "  wormshape --recipes assets/shapes/recipes.json --out assets/shapes\n"
      "  wormshape --solid '{\"sphere\": 4}' -o ball.json\n"
      "Exit codes: 0 ok, 1 a shape could not be made or written, 2 bad usage or input.");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    out << app.help();
    return kOk;
  } catch (const CLI::ParseError& e) {
    err << "wormshape: " << e.what() << "\nRun with --help for usage.\n";
    return kBadInput;
  }
  auto usage = [&](const std::string& problem) {
    err << "wormshape: " << problem << "\nRun with --help for usage.\n";
    return kBadInput;
  };
  // The two are equal when both options are given or neither is, and both cases are refused.
  if (recipesFile.empty() == solidText.empty())
    return usage("give either --recipes FILE or --solid JSON");

  if (!solidText.empty()) {
    if (outFile.empty()) return usage("--solid needs -o FILE");
    // "--solid: parse error at line 1, column 9: ..."
    engine::Result<nlohmann::json> node = engine::ParseJson(solidText, "--solid");
    if (!node) return usage(node.error);
    try {
      // This parser has no definitions, so a "ref" in the solid fails here. Parsing reports by
      // exception and gives exit code 2, while voxelizing reports through the Result and gives 1.
      const Solid solid = SolidParser().Parse(node.value, "solid");
      engine::Result<VoxelShape> shape =
          voxels > 0 ? Voxelizer::VoxelizeToCount(solid, voxels) : Voxelizer::Voxelize(solid);
      if (!shape) {
        err << "wormshape: " << shape.error << "\n";
        return kFailed;
      }
      return Write(outFile, shape.value, out, err) ? kOk : kFailed;
    } catch (const ShapeRecipeError& e) {
      err << "wormshape: --solid: " << e.what() << "\n";
      return kBadInput;
    }
  }

  if (outDir.empty() && !list) return usage("--recipes needs --out DIR (or --list)");
  engine::Result<ShapeRecipes> book = ShapeRecipes::Load(recipesFile);
  if (!book) {
    err << "wormshape: " << book.error << "\n";
    return kBadInput;
  }
  // All names are checked before the first shape is built, so a misspelt one stops the run with
  // nothing written.
  for (const std::string& name : only) {
    const auto& shapes = book.value.Shapes();
    if (std::none_of(shapes.begin(), shapes.end(),
                     [&](const ShapeRecipe& r) { return r.name == name; }))
      return usage(fmt::format("--only: {} has no shape \"{}\"", recipesFile, name));
  }
  int code = kOk;
  for (const ShapeRecipe& recipe : book.value.Shapes()) {
    if (!only.empty() && std::find(only.begin(), only.end(), recipe.name) == only.end()) continue;
    // The shape is built for --list as well, because the printed grid size and voxel count come
    // from the finished shape.
    engine::Result<VoxelShape> shape = book.value.Build(recipe);
    if (!shape) {
      err << "wormshape: " << shape.error << "\n";
      code = kFailed;
      continue;
    }
    // --list takes precedence: when --out is given too, nothing is written.
    if (list) {
      out << recipe.name << ".json: " << Describe(shape.value) << "\n";
    } else if (!Write(std::filesystem::path(outDir) / (recipe.name + ".json"), shape.value, out,
                      err)) {
      code = kFailed;
    }
  }
  return code;
}

}  // namespace wormshape
