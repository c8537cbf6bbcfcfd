/*
 * Reads a level's turning settings from JSON into a Result. Load parses a file and hands the
 * object to FromJson, which starts from the defaults and overwrites the fields present. JsonError
 * stops at these two functions and becomes a failure carrying its message.
 */
#include "game/core/LevelSettings.h"

#include "engine/storage/JsonReader.h"

namespace game {

engine::Result<LevelSettings> LevelSettings::FromJson(const nlohmann::json& object,
                                                      const std::filesystem::path& file,
                                                      const std::string& where) {
  using R = engine::Result<LevelSettings>;
  try {
    engine::JsonReader in(file, object, where);
    // A key read below must also be listed here, or files that use it are rejected.
    in.RejectUnknownKeys({"rotatable", "rotateSensitivity", "rotateSpace", "camCenterOffset",
                          "camFitOffset", "gameSettings"});
    LevelSettings s;
    // The field's current value is the fallback, so the defaults are written only in the struct.
    s.rotatable = in.Bool("rotatable", s.rotatable);
    s.rotateSensitivity = in.Vec2("rotateSensitivity", s.rotateSensitivity);
    // Checked first because this String call has no fallback; without the key the default space
    // stays.
    if (in.Has("rotateSpace")) {
      const std::string space = in.String("rotateSpace");
      if (space == "world") {
        s.rotateSpace = engine::Space::World;
      } else if (space == "self") {
        s.rotateSpace = engine::Space::Self;
      } else {
        in.Fail("rotateSpace", "expected \"world\" or \"self\", found \"" + space + "\"");
      }
    }
    s.camCenterOffset = in.Vec3("camCenterOffset", s.camCenterOffset);
    s.camFitOffset = in.Vec2("camFitOffset", s.camFitOffset);
    s.gameSettings = in.OptionalString("gameSettings");
    return R::Success(std::move(s));
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

engine::Result<LevelSettings> LevelSettings::Load(const std::filesystem::path& file) {
  try {
    // FromJson turns its own errors into a failure, so the catch here serves ParseFile.
    return FromJson(engine::JsonReader::ParseFile(file), file);
  } catch (const engine::JsonError& e) {
    return engine::Result<LevelSettings>::Failure(e.what());
  }
}

}  // namespace game
