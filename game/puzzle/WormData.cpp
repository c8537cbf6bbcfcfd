/*
 * Turns a JSON object into motion tunings, or into a failure text that names the file and the
 * member. FromJson rejects unknown keys first, then writes each member present over its built-in
 * default, sending curves through ReadCurve. The first bad member ends the read, so a caller gets
 * a complete tuning or none.
 */
#include "game/puzzle/WormData.h"

#include <cmath>
#include <set>

#include "engine/storage/JsonReader.h"

namespace game {
namespace {

// Builds the member path used in messages: "tunings/fast" and "speed" give "tunings/fast/speed",
// and an empty prefix gives just "speed".
std::string Where(const std::string& where, const std::string& key) {
  return where.empty() ? key : where + "/" + key;
}

engine::Result<WormData> Fail(const std::filesystem::path& file, const std::string& field,
                              const std::string& what) {
  return engine::Result<WormData>::Failure(file.string() + ": field '" + field + "': " + what);
}

// A curve as [[time, value], ...] or [[time, value, inTangent, outTangent], ...];
// keys without tangents get flat ones, so the curve eases through them.
bool ReadCurve(const nlohmann::json& j, engine::AnimationCurve* out, std::string* why) {
  if (!j.is_array() || j.empty()) {
    *why = "expected a non-empty array of [time, value] keys";
    return false;
  }
  // Keys gather in a local list and reach `out` only once all have passed, so a failed read leaves
  // the caller's curve as it was.
  std::vector<engine::Keyframe> keys;
  for (const auto& k : j) {
    if (!k.is_array() || (k.size() != 2 && k.size() != 4)) {
      *why = "every key is [time, value] or [time, value, inTangent, outTangent]";
      return false;
    }
    engine::Keyframe key;
    // The zeros serve as the tangents of a two-number key: [0.3, 1] becomes time 0.3, value 1 and
    // both tangents 0.
    float v[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < k.size(); ++i) {
      if (!k[i].is_number()) {
        *why = "key entries must be numbers";
        return false;
      }
      v[i] = k[i].get<float>();
    }
    key.time = v[0];
    key.value = v[1];
    key.inTangent = v[2];
    key.outTangent = v[3];
    keys.push_back(key);
  }
  *out = engine::AnimationCurve(std::move(keys));
  return true;
}

}  // namespace

bool WormData::ReadCurveJson(const nlohmann::json& j, engine::AnimationCurve* out,
                             std::string* why) {
  return ReadCurve(j, out, why);
}

// Progress reaches 1 at time 0.3 and takes the remaining 0.7 to return to 0; the first key's out
// tangent of 4 gives the fast start.
engine::AnimationCurve WormData::DefaultBumpCurve() {
  // Out to the peak quickly, back to rest slowly.
  return engine::AnimationCurve(
      {{0.0f, 0.0f, 0.0f, 4.0f}, {0.3f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

engine::AnimationCurve WormData::DefaultBumpOtherCurve() {
  // The other worm only gives way around the moment of contact.
  return engine::AnimationCurve(
      {{0.0f, 0.0f, 0.0f, 0.0f}, {0.75f, 0.0f, 0.0f, 0.0f}, {1.0f, 0.6f, 0.0f, 0.0f}});
}

engine::Result<WormData> WormData::FromJson(const nlohmann::json& object,
                                            const std::filesystem::path& file,
                                            const std::string& where) {
  if (!object.is_object())
    return engine::Result<WormData>::Failure(
        file.string() + ": " +
        (where.empty() ? std::string("the tuning") : "field '" + where + "'") +
        ": expected an object");
  // A new number member must be added here, to the CheckKeys list and to the assignments below.
  // Missing from CheckKeys it is refused as unknown; missing from this set or the assignments it
  // is accepted but has no effect.
  static const std::set<std::string> kFloats = {
      "speed",     "maxSpeed",     "maxSpeedDistance", "uvScale",
      "coinDelay", "bumpDistance", "bumpDuration",     "MoveBackSpeedMultiplier"};
  // CheckKeys reports by throwing, while callers of FromJson expect a Result, so the exception is
  // turned into a failure here.
  try {
    engine::JsonReader(file, object, where)
        .CheckKeys({"speed", "maxSpeed", "maxSpeedDistance", "uvScale", "coinDelay", "bumpDistance",
                    "bumpDuration", "MoveBackSpeedMultiplier", "bumpCurve", "bumpOtherCurve"});
  } catch (const engine::JsonError& e) {
    return engine::Result<WormData>::Failure(e.what());
  }
  WormData d;
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    const std::string field = Where(where, key);
    if (kFloats.count(key)) {
      if (!it->is_number()) return Fail(file, field, "expected a number");
      const float v = it->get<float>();
      // Zero passes for every number at this point, so a coinDelay of 0 is valid; speed has a
      // stricter test after the loop.
      if (!std::isfinite(v) || v < 0.0f) return Fail(file, field, "expected a number >= 0");
      if (key == "speed") d.speed = v;
      if (key == "maxSpeed") d.maxSpeed = v;
      if (key == "maxSpeedDistance") d.maxSpeedDistance = v;
      if (key == "uvScale") d.uvScale = v;
      if (key == "coinDelay") d.coinDelay = v;
      if (key == "bumpDistance") d.bumpDistance = v;
      if (key == "bumpDuration") d.bumpDuration = v;
      if (key == "MoveBackSpeedMultiplier") d.MoveBackSpeedMultiplier = v;
    } else if (key == "bumpCurve" || key == "bumpOtherCurve") {
      std::string why;
      if (!ReadCurve(*it, key == "bumpCurve" ? &d.bumpCurve : &d.bumpOtherCurve, &why))
        return Fail(file, field, why);
    }
  }
  // The default of 10 passes and negatives have already failed, so this catches a speed given as
  // 0.
  if (d.speed <= 0.0f) return Fail(file, Where(where, "speed"), "expected a number > 0");
  return engine::Result<WormData>::Success(std::move(d));
}

}  // namespace game
