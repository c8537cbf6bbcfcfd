/*
 * Loads a recipe file into a checked ShapeRecipes and later turns single recipes into voxels. Load
 * validates the keys, parses each def and shape solid once to prove it is good, and keeps the JSON
 * rather than the parsed solid. Build parses that JSON again with the same defs and hands the
 * result to the Voxelizer. Inside both, a ShapeRecipeError carries the place of the problem, and
 * the catch block turns it into a failed Result that starts with the file name.
 */
#include "tools/shapes/ShapeRecipes.h"

#include <fmt/format.h>

#include <set>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/JsonReader.h"
#include "tools/shapes/SolidParser.h"

namespace wormshape {
namespace {

// Accepts 1 to 80 ASCII letters, digits, '_' and '-'. The name becomes a file name, so dots and
// slashes are refused: "hut_big" passes, "a/b" does not.
bool PlainName(const std::string& s) {
  if (s.empty() || s.size() > 80) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
          c == '-'))
      return false;
  return true;
}

}  // namespace

engine::Result<ShapeRecipes> ShapeRecipes::Load(const std::filesystem::path& path) {
  using R = engine::Result<ShapeRecipes>;
  const std::string file = path.string();
  engine::Result<nlohmann::json> parsed = engine::ReadJsonFile<nlohmann::json>(path);
  // The reader's error is passed on as it is, because it already names the file.
  if (!parsed) return R::Failure(parsed.error);
  const nlohmann::json& root = parsed.value;
  ShapeRecipes book;
  book.file_ = path;
  try {
    if (!root.is_object()) throw ShapeRecipeError("expected a JSON object");
    if (const std::string* key =
            engine::JsonReader::FirstUnknownKey(root, {"format", "defs", "shapes"}))
      throw ShapeRecipeError(fmt::format("'{}': unknown key (a typo?)", *key));
    // The contains test must come first: indexing a const JSON object with a missing key is
    // undefined in nlohmann.
    if (!root.contains("format") || root["format"] != FORMAT_VERSION)
      throw ShapeRecipeError(fmt::format("'format': expected {}", FORMAT_VERSION));
    if (root.contains("defs")) {
      if (!root["defs"].is_object()) throw ShapeRecipeError("'defs': expected an object");
      book.defs_ = root["defs"];
    }
    // The parser gets the address of book.defs_, so the defs are filled in before this line and
    // book is not moved until the parsing is done.
    const SolidParser parser(&book.defs_);
    // Checks defs that no shape uses as well, and catches defs that refer to each other. Without a
    // "defs" key this walks the default empty object.
    for (auto it = book.defs_.begin(); it != book.defs_.end(); ++it)
      parser.Parse(it.value(), "defs/" + it.key());
    if (!root.contains("shapes") || !root["shapes"].is_array())
      throw ShapeRecipeError("'shapes': expected an array");
    std::set<std::string> names;
    const nlohmann::json& shapes = root["shapes"];
    for (size_t i = 0; i < shapes.size(); ++i) {
      const std::string where = fmt::format("shapes/{}", i);
      const nlohmann::json& s = shapes[i];
      if (!s.is_object()) throw ShapeRecipeError(fmt::format("'{}': expected an object", where));
      if (const std::string* key =
              engine::JsonReader::FirstUnknownKey(s, {"name", "solid", "voxels"}))
        throw ShapeRecipeError(fmt::format("'{}/{}': unknown key (a typo?)", where, *key));
      ShapeRecipe recipe;
      if (!s.contains("name") || !s["name"].is_string() || !PlainName(s["name"].get<std::string>()))
        throw ShapeRecipeError(
            fmt::format("'{}/name': expected a plain name (letters, digits, '_', '-')", where));
      recipe.name = s["name"].get<std::string>();
      // insert reports false for a name already seen. Two shapes with one name would be written to
      // the same file.
      if (!names.insert(recipe.name).second)
        throw ShapeRecipeError(fmt::format("'{}/name': \"{}\" is used twice", where, recipe.name));
      if (!s.contains("solid")) throw ShapeRecipeError(fmt::format("'{}/solid': missing", where));
      recipe.solid = s["solid"];
      // The parsed solid is dropped; the call is made for the error it throws on a bad recipe.
      parser.Parse(recipe.solid, where + "/solid");
      if (s.contains("voxels")) {
        // The type is checked before the value is read, so 400.0 is refused. The range is compared
        // as long long, which lets 3000000000 be rejected before the value is narrowed to int
        // below.
        if (!s["voxels"].is_number_integer() || s["voxels"].get<long long>() < 1 ||
            s["voxels"].get<long long>() > 1000000)
          throw ShapeRecipeError(
              fmt::format("'{}/voxels': expected a whole number from 1 to 1000000", where));
        recipe.voxels = s["voxels"].get<int>();
      }
      book.shapes_.push_back(std::move(recipe));
    }
  } catch (const ShapeRecipeError& e) {
    return R::Failure(fmt::format("{}: {}", file, e.what()));
  }
  return R::Success(std::move(book));
}

// Refs are looked up in this object's defs_, so the recipe should come from its own Shapes(). A
// new parser is made for each call because Load's parser pointed at a book that has since been
// moved.
engine::Result<VoxelShape> ShapeRecipes::Build(const ShapeRecipe& recipe) const {
  using R = engine::Result<VoxelShape>;
  try {
    const Solid solid = SolidParser(&defs_).Parse(recipe.solid, "shapes/" + recipe.name);
    // A count of 0 means that none was asked for, and the solid is voxelized at its own size.
    engine::Result<VoxelShape> shape = recipe.voxels > 0
                                           ? Voxelizer::VoxelizeToCount(solid, recipe.voxels)
                                           : Voxelizer::Voxelize(solid);
    if (!shape)
      return R::Failure(
          fmt::format("{}: shape \"{}\": {}", file_.string(), recipe.name, shape.error));
    return shape;
  } catch (const ShapeRecipeError& e) {
    return R::Failure(fmt::format("{}: {}", file_.string(), e.what()));
  }
}

}  // namespace wormshape
