/*
 * Parses the manifest into level entries and refuses it whole when one entry is bad. Load checks
 * the root object, then hands each array element to ReadLevel with its index, which goes into
 * error paths such as levels/2. A JsonError thrown at either depth is caught in Load and becomes a
 * failed Result, so no partly filled manifest gets out.
 */
#include "tools/wormgen/LevelManifest.h"

#include <fmt/format.h>

#include <set>

#include "engine/storage/JsonReader.h"
#include "game/puzzle/LevelFile.h"

namespace wormgen {
namespace {

bool PlainJsonName(const std::string& s) {
  // The minimum of 6 is one character plus the five of ".json": "a.json" passes, ".json" does not.
  // Slashes and backslashes are outside the accepted set below, which keeps a name from reaching
  // into another folder.
  if (s.size() < 6 || s.size() > 100 || s.front() == '.' || !s.ends_with(".json")) return false;
  for (char c : s) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '-' || c == '.';
    if (!ok) return false;
  }
  return true;
}

ManifestLevel ReadLevel(const std::filesystem::path& file, const nlohmann::json& object,
                        size_t index) {
  engine::JsonReader in(file, object, fmt::format("levels/{}", index));
  // A key added to the format must be listed here as well as read below, or manifests that use it
  // are refused.
  in.RejectUnknownKeys({"file", "shape", "worms", "seed", "dotFilter", "maxPoints", "settings",
                        "misclickCount", "isHardLevel", "challenge", "moveMargin"});
  ManifestLevel level;
  level.file = in.String("file");
  if (!PlainJsonName(level.file))
    in.Fail("file", "expected a plain file name ending in .json (letters, digits, '_', '-', '.')");
  level.shape = in.String("shape");
  if (!PlainJsonName(level.shape))
    in.Fail("shape", "expected a plain file name ending in .json (letters, digits, '_', '-', '.')");
  level.worms = in.Int("worms");
  if (level.worms < 1) in.Fail("worms", "a level needs at least one worm");
  const nlohmann::json& seed = object.contains("seed") ? object.at("seed") : nlohmann::json();
  // Read from the JSON value directly so that the whole unsigned 64-bit range is usable. A
  // non-negative number stored as signed passes too; -1 and 3.0 do not.
  if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<int64_t>() >= 0))
    in.Fail("seed", seed.is_null() ? "the field is missing" : "expected a whole number >= 0");
  level.seed = seed.get<uint64_t>();
  level.dotFilter = in.Bool("dotFilter", level.dotFilter);
  if (in.Has("maxPoints")) {
    level.maxPoints = in.Int("maxPoints");
    // A worm is placed with two cells, a head and the one behind it, hence the lower limit.
    if (level.maxPoints < 2 || level.maxPoints > game::LevelFile::MAX_WORM_POINTS)
      in.Fail("maxPoints", fmt::format("expected 2 to {}", game::LevelFile::MAX_WORM_POINTS));
  }
  if (in.Has("settings")) {
    engine::Result<game::LevelSettings> s = game::LevelSettings::FromJson(
        in.Object("settings"), file, fmt::format("levels/{}/settings", index));
    // FromJson reports through a Result; throwing its error sends it to the same catch in Load.
    if (!s) throw engine::JsonError(s.error);
    level.settings = std::move(s.value);
  }
  if (in.Has("misclickCount")) level.misclickCount = in.Int("misclickCount");
  level.isHardLevel = in.Bool("isHardLevel", level.isHardLevel);
  if (in.Has("challenge")) {
    level.challenge = in.String("challenge");
    if (level.challenge != "time" && level.challenge != "colorBox" &&
        level.challenge != "treasureHunt")
      in.Fail("challenge", "expected time, colorBox or treasureHunt");
  }
  if (in.Has("moveMargin")) {
    level.moveMargin = in.Int("moveMargin");
    if (level.moveMargin < 0) in.Fail("moveMargin", "expected a whole number >= 0");
  }
  return level;
}

}  // namespace

engine::Result<LevelManifest> LevelManifest::Load(const std::filesystem::path& path) {
  using R = engine::Result<LevelManifest>;
  try {
    const nlohmann::json root = engine::JsonReader::ParseFile(path);
    engine::JsonReader in(path, root);
    in.RejectUnknownKeys({"format", "levels"});
    if (in.Int("format") != FORMAT_VERSION)
      in.Fail("format", fmt::format("expected {}", FORMAT_VERSION));
    const nlohmann::json& levels = in.Array("levels");
    if (levels.empty()) in.Fail("levels", "the manifest lists no levels");
    LevelManifest manifest;
    std::set<std::string> seen;
    for (size_t i = 0; i < levels.size(); ++i) {
      manifest.levels.push_back(ReadLevel(path, levels[i], i));
      // The second member is false when the name was already in the set. Output names must differ,
      // while several levels may share a shape.
      if (!seen.insert(manifest.levels.back().file).second)
        in.Fail(fmt::format("levels/{}/file", i),
                fmt::format("{} is listed twice", manifest.levels.back().file));
    }
    return R::Success(std::move(manifest));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

}  // namespace wormgen
