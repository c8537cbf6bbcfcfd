/*
 * Builds the settings from one JSON file, checking keys, version and level files on the way. The
 * first problem found ends the load: a JsonError becomes a failed Result carrying its message, and
 * the partly filled settings are dropped.
 */
#include "game/core/GameSettings.h"

#include <fmt/format.h>

#include "engine/storage/JsonReader.h"

namespace game {
namespace {

// A level is named by a plain file name, so an asset can never point the
// game outside its levels folder.
bool IsPlainFileName(const std::string& name) {
  // "." and ".." contain no separator, so the search below would let them through.
  if (name.empty() || name == "." || name == "..") return false;
  return name.find('/') == std::string::npos && name.find('\\') == std::string::npos;
}

}  // namespace

engine::Result<GameSettings> GameSettings::Load(const std::filesystem::path& file,
                                                const std::filesystem::path& levelsDir) {
  using R = engine::Result<GameSettings>;
  try {
    const nlohmann::json root = engine::JsonReader::ParseFile(file);
    engine::JsonReader in(file, root);
    in.RejectUnknownKeys({"format", "wormData", "levelDatas", "challengeLevelDatas", "missions",
                          "paintingCollections", "powerUpCollection"});
    const int format = in.Int("format");
    if (format != FORMAT_VERSION)
      in.Fail("format",
              fmt::format("unsupported version {} (this game reads {})", format, FORMAT_VERSION));

    GameSettings s;
    s.wormData_ = in.Object("wormData");
    const nlohmann::json& levels = in.Array("levelDatas");
    for (size_t i = 0; i < levels.size(); ++i) {
      // The index goes into the field name, so a bad third entry is reported as "levelDatas/2".
      const std::string field = fmt::format("levelDatas/{}", i);
      const nlohmann::json& entry = levels[i];
      if (!entry.is_string())
        in.Fail(field, fmt::format("expected a level file name, found {}",
                                   engine::JsonReader::KindOf(entry)));
      std::string name = entry.get<std::string>();
      if (!IsPlainFileName(name))
        in.Fail(field, fmt::format("'{}' is not a plain file name in the levels folder", name));
      // Joined only after the name check, since joining an absolute path would replace levelsDir
      // altogether.
      std::filesystem::path path = levelsDir / name;
      std::error_code ec;
      // The error_code form returns false on a file system error instead of throwing a
      // filesystem_error, which the JsonError handler below would not catch.
      if (!std::filesystem::is_regular_file(path, ec))
        in.Fail(field, fmt::format("level file {} does not exist", path.string()));
      s.levelDatas_.push_back({std::move(name), std::move(path)});
    }
    s.challengeLevelDatas_ = in.Array("challengeLevelDatas");
    s.missions_ = in.Array("missions");
    s.paintingCollections_ = in.Array("paintingCollections");
    s.powerUpCollection_ = in.Array("powerUpCollection");
    return R::Success(std::move(s));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

}  // namespace game
