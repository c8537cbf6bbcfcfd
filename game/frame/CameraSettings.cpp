/*
 * Loads the camera-framing JSON through SettingsReader and turns a thrown SettingsError into a
 * failed Result.
 */
#include "game/frame/CameraSettings.h"

#include "game/frame/SettingsReader.h"

namespace game {

engine::Result<CameraSettings> CameraSettings::Load(const std::filesystem::path& file) {
  using R = engine::Result<CameraSettings>;
  try {
    const nlohmann::json root = SettingsReader::ParseFile(file);
    SettingsReader in(file, root);
    in.RejectUnknownKeys({"centerOffset", "fitOffset"});
    CameraSettings s;
    // The struct's own value goes in as the fallback, so an absent key keeps its default.
    s.centerOffset = in.Vec3("centerOffset", s.centerOffset);
    s.fitOffset = in.Vec2("fitOffset", s.fitOffset);
    return R::Success(s);
  } catch (const SettingsError& e) {
    return R::Failure(e.what());
  }
}

}  // namespace game
