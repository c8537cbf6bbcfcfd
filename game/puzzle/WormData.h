#pragma once
// Worm motion tuning: crawl speeds, the release coin delay and the bump. Read
// from the "tunings" of assets/worms/tuning.json (docs/worms.md).
#include <filesystem>
#include <string>

#include "engine/storage/Json.h"
#include "engine/storage/Result.h"
#include "engine/tween/AnimationCurve.h"

namespace game {

struct WormData {
  float speed = 10.0f;
  float maxSpeed = 20.0f;
  float maxSpeedDistance = 20.0f;
  // Carried with the tuning; the game does not read it.
  float uvScale = 0.005f;
  // Seconds after which a freed worm counts as released at the latest.
  float coinDelay = 0.33f;
  float bumpDistance = 0.5f;
  float bumpDuration = 0.5f;
  // Bump progress over normalised time (0 at rest, 1 at the peak), and the
  // other worm's push over that progress.
  engine::AnimationCurve bumpCurve = DefaultBumpCurve();
  engine::AnimationCurve bumpOtherCurve = DefaultBumpOtherCurve();
  float MoveBackSpeedMultiplier = 2.0f;

  // A curve as [[time, value], ...] or [[time, value, inTangent, outTangent], ...]; false with
  // the reason in `why` otherwise.
  static bool ReadCurveJson(const nlohmann::json& j, engine::AnimationCurve* out, std::string* why);

  static engine::AnimationCurve DefaultBumpCurve();
  static engine::AnimationCurve DefaultBumpOtherCurve();

  // Every member optional; an unknown key or a wrong type fails naming `file`
  // and the member (`where` prefixes member paths in messages).
  static engine::Result<WormData> FromJson(const nlohmann::json& object,
                                           const std::filesystem::path& file,
                                           const std::string& where = "");
};

}  // namespace game
