/*
 * Reads the camera framing settings over built-in defaults and turns JSON errors into a failed
 * Result, so a caller gets either complete settings or a message.
 */
#include "game/core/CameraSettings.h"

#include "engine/storage/JsonReader.h"

namespace game {

engine::Result<CameraSettings> CameraSettings::Load(const std::filesystem::path& file) {
  using R = engine::Result<CameraSettings>;
  try {
    const nlohmann::json root = engine::JsonReader::ParseFile(file);
    engine::JsonReader in(file, root);
    in.RejectUnknownKeys({"centerOffset", "fitOffset", "fitFill", "contactShading"});
    CameraSettings s;
    // The current default is passed as the fallback, so an absent key changes nothing.
    s.centerOffset = in.Vec3("centerOffset", s.centerOffset);
    s.fitOffset = in.Vec2("fitOffset", s.fitOffset);
    if (in.Has("fitFill")) {
      const nlohmann::json& fill = root.at("fitFill");
      if (!fill.is_number())
        in.Fail("fitFill",
                "expected a number, found " + std::string(engine::JsonReader::KindOf(fill)));
      s.fitFill = fill.get<float>();
      // Written as a negated range so that a NaN would be refused too; 0 fails and 1 passes.
      if (!(s.fitFill > 0.0f && s.fitFill <= 1.0f))
        in.Fail("fitFill", "expected a number above 0 and at most 1, found " + fill.dump());
    }
    s.contactShading = in.Bool("contactShading", s.contactShading);
    return R::Success(s);
  } catch (const engine::JsonError& e) {
    return R::Failure(e.what());
  }
}

}  // namespace game
