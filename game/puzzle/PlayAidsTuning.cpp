/*
 * Supplies the tuning of the highlights and pickers: built-in defaults, overlaid with whatever a
 * JSON file sets, and one shared copy per game context. Load reads the file and hands it to
 * FromJson, which passes each section to a reader function together with the values to keep for
 * absent keys. The readers throw on bad input, and FromJson turns that into a failed Result.
 * Loading does not touch the shared copy; that changes only through SetShared, or when Shared
 * first fills it.
 */
#include "game/puzzle/PlayAidsTuning.h"

#include <cmath>
#include <optional>
#include <string>

#include "engine/storage/JsonReader.h"
#include "game/core/GameContext.h"
#include "game/puzzle/WormData.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// A type of its own to key the context's slot; the optional stays empty until a tuning is set or
// first asked for.
struct SharedTuning {
  std::optional<PlayAidsTuning> tuning;
};

std::optional<PlayAidsTuning>& Slot() {
  return GameContext::Current().Slot<SharedTuning>().tuning;
}

// Typed reads that throw a JsonError naming the file and the field.
class Reader {
 public:
  // Only a reference to the JSON is kept, so the document must outlive the reader.
  Reader(const fs::path& file, const nlohmann::json& j, std::string where)
      : in_(file, j, std::move(where)), j_(j) {}

  const engine::JsonReader& in() const { return in_; }

  float Number(const std::string& key, float def) const {
    // Only an absent key gives the default; a key present with null or a string fails.
    if (!j_.contains(key)) return def;
    const nlohmann::json& v = j_[key];
    if (!v.is_number()) in_.Fail(key, "expected a number");
    const float f = v.get<float>();
    // Checked after the conversion to float, so the test applies to the very value that is
    // returned.
    if (!std::isfinite(f)) in_.Fail(key, "expected a finite number");
    return f;
  }
  // Seconds: 0 or more.
  float Duration(const std::string& key, float def) const {
    const float f = Number(key, def);
    // Zero passes here, for steps that may be instant. The default goes through the same check as
    // a value from the file.
    if (f < 0.0f) in_.Fail(key, "a duration cannot be negative");
    return f;
  }
  // Seconds above 0.
  float PositiveDuration(const std::string& key, float def) const {
    const float f = Number(key, def);
    if (!(f > 0.0f)) in_.Fail(key, "expected a duration above 0");
    return f;
  }
  glm::vec4 Color(const std::string& key, glm::vec4 def) const {
    if (!j_.contains(key)) return def;
    const nlohmann::json& v = j_[key];
    if (!v.is_array() || (v.size() != 3 && v.size() != 4))
      in_.Fail(key, "expected a colour [r, g, b] or [r, g, b, a]");
    // Alpha starts at 1, not at the default's alpha: [1, 0, 0] gives an opaque red even where the
    // default is half transparent.
    glm::vec4 c{1.0f};
    for (size_t i = 0; i < v.size(); ++i) {
      if (!v[i].is_number()) in_.Fail(key, "colour channels must be numbers");
      const float f = v[i].get<float>();
      // Written as a negated range test so that NaN, which fails every comparison, is rejected
      // too.
      if (!(f >= 0.0f && f <= 1.0f)) in_.Fail(key, "colour channels must lie in 0..1");
      c[static_cast<int>(i)] = f;
    }
    return c;
  }
  glm::vec3 Vec3(const std::string& key, glm::vec3 def) const { return in_.Vec3(key, def); }
  bool Bool(const std::string& key, bool def) const { return in_.Bool(key, def); }
  engine::AnimationCurve Curve(const std::string& key, engine::AnimationCurve def) const {
    if (!j_.contains(key)) return def;
    std::string why;
    engine::AnimationCurve c;
    if (!WormData::ReadCurveJson(j_[key], &c, &why)) in_.Fail(key, why);
    return c;
  }

 private:
  engine::JsonReader in_;
  const nlohmann::json& j_;
};

const nlohmann::json& ObjectAt(const engine::JsonReader& in, const nlohmann::json& j,
                               const std::string& key) {
  // The key must exist: indexing a const JSON object with a missing key is undefined, so callers
  // test contains first.
  if (!j[key].is_object()) in.Fail(key, "expected an object");
  return j[key];
}

// Takes the current look by value and overwrites only the fields the JSON has, so a file may set a
// single colour and keep the rest.
SkinHighlightConfig ReadHighlight(const fs::path& file, const nlohmann::json& j,
                                  const std::string& where, SkinHighlightConfig c) {
  Reader r(file, j, where);
  // Unknown keys are refused before anything is read, so a misspelt field is reported instead of
  // silently leaving its default in place.
  r.in().RejectUnknownKeys({"outlineRenderStyle", "outlineColor", "fillColor", "fillColorB",
                            "transitionDuration", "ease", "loop", "loopType"});
  if (j.contains("outlineRenderStyle")) {
    const nlohmann::json& v = j["outlineRenderStyle"];
    // The integer test comes first because get<int> would otherwise convert a fraction: 1.5 would
    // pass as 1.
    if (!v.is_number_integer() || (v.get<int>() != 1 && v.get<int>() != 2))
      r.in().Fail("outlineRenderStyle", "expected 1 (single pass) or 2 (front and back)");
    c.outlineRenderStyle = static_cast<engine::OutlineRenderStyle>(v.get<int>());
  }
  c.outlineColor = r.Color("outlineColor", c.outlineColor);
  c.fillColor = r.Color("fillColor", c.fillColor);
  c.fillColorB = r.Color("fillColorB", c.fillColorB);
  c.transitionDuration = r.Duration("transitionDuration", c.transitionDuration);
  c.ease = r.Curve("ease", c.ease);
  c.loop = r.Bool("loop", c.loop);
  if (j.contains("loopType")) {
    const nlohmann::json& v = j["loopType"];
    const std::string s = v.is_string() ? v.get<std::string>() : "";
    if (s == "restart")
      c.loopType = engine::LoopType::Restart;
    else if (s == "yoyo")
      c.loopType = engine::LoopType::Yoyo;
    else if (s == "incremental")
      c.loopType = engine::LoopType::Incremental;
    else
      r.in().Fail("loopType", "expected \"restart\", \"yoyo\" or \"incremental\"");
  }
  return c;
}

HandPickerTuning ReadHand(const fs::path& file, const nlohmann::json& j, const std::string& where,
                          HandPickerTuning h) {
  Reader r(file, j, where);
  r.in().RejectUnknownKeys({"screenOffset", "boundsExtents", "showUpDistance", "showUpDuration",
                            "minDuration", "maxDuration", "minReferenceDistance"});
  h.screenOffset = r.Vec3("screenOffset", h.screenOffset);
  h.boundsExtents = r.Vec3("boundsExtents", h.boundsExtents);
  h.showUpDistance = r.Number("showUpDistance", h.showUpDistance);
  h.showUpDuration = r.Duration("showUpDuration", h.showUpDuration);
  // The two travel durations must be above 0, while showUpDuration may be 0.
  h.minDuration = r.PositiveDuration("minDuration", h.minDuration);
  h.maxDuration = r.PositiveDuration("maxDuration", h.maxDuration);
  h.minReferenceDistance = r.Number("minReferenceDistance", h.minReferenceDistance);
  if (!(h.minReferenceDistance > 0.0f))
    r.in().Fail("minReferenceDistance", "expected a distance above 0");
  return h;
}

BirdPickerTuning ReadBird(const fs::path& file, const nlohmann::json& j, const std::string& where,
                          BirdPickerTuning b) {
  Reader r(file, j, where);
  r.in().RejectUnknownKeys({"screenOffset", "boundsExtents", "showUpDuration", "flySpeed",
                            "flyInDistance", "flyInCurveScale"});
  b.screenOffset = r.Vec3("screenOffset", b.screenOffset);
  b.boundsExtents = r.Vec3("boundsExtents", b.boundsExtents);
  b.showUpDuration = r.Duration("showUpDuration", b.showUpDuration);
  b.flySpeed = r.Number("flySpeed", b.flySpeed);
  // Zero is refused as well as negative speeds. The fly-in distance and curve scale below may take
  // any finite value, negative ones included.
  if (!(b.flySpeed > 0.0f)) r.in().Fail("flySpeed", "expected a speed above 0");
  b.flyInDistance = r.Number("flyInDistance", b.flyInDistance);
  b.flyInCurveScale = r.Number("flyInCurveScale", b.flyInCurveScale);
  return b;
}

}  // namespace

// Sets only the hint and misclick looks; the bump look and both pickers keep the values their own
// types start with.
PlayAidsTuning PlayAidsTuning::Defaults() {
  PlayAidsTuning t;
  // The hint glows in and out for as long as it lasts.
  t.hint.outlineColor = {1.0f, 0.85f, 0.1f, 1.0f};
  t.hint.fillColor = {1.0f, 0.9f, 0.2f, 0.45f};
  t.hint.transitionDuration = 0.6f;
  t.hint.loop = true;
  t.hint.loopType = engine::LoopType::Yoyo;
  // The misclick flash: white, then red with the outline on the curve's negative side.
  t.misclick.outlineColor = {1.0f, 0.15f, 0.1f, 1.0f};
  t.misclick.fillColor = {1.0f, 1.0f, 1.0f, 0.6f};
  t.misclick.fillColorB = {1.0f, 0.2f, 0.15f, 0.6f};
  t.misclick.transitionDuration = 0.5f;
  // The curve starts at 0, reaches 1 at 0.25, falls through zero to -1 at 0.6 and ends back at 0,
  // so the flash leaves nothing behind. The sign picks between the two fills.
  t.misclick.ease = engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                                            {0.25f, 1.0f, 0.0f, 0.0f},
                                            {0.6f, -1.0f, 0.0f, 0.0f},
                                            {1.0f, 0.0f, 0.0f, 0.0f}});
  return t;
}

engine::Result<PlayAidsTuning> PlayAidsTuning::FromJson(const nlohmann::json& root,
                                                        const fs::path& file) {
  // Everything is read into this local copy, so an error halfway returns a failure and never a
  // partly filled tuning.
  PlayAidsTuning t = Defaults();
  try {
    if (!root.is_object()) engine::JsonReader::FailFile(file, "expected a JSON object");
    const engine::JsonReader top(file, root);
    if (root.contains("highlights")) {
      const nlohmann::json& h = ObjectAt(top, root, "highlights");
      engine::JsonReader(file, h, "highlights").RejectUnknownKeys({"bump", "hint", "misclick"});
      const engine::JsonReader hr(file, h, "highlights");
      // Each look is both the starting value and the destination, so an absent key leaves it as
      // Defaults made it. The path, such as highlights/hint, tells error messages which section
      // failed.
      auto look = [&](const char* key, SkinHighlightConfig* dst) {
        if (h.contains(key))
          *dst = ReadHighlight(file, ObjectAt(hr, h, key), std::string("highlights/") + key, *dst);
      };
      look("bump", &t.bump);
      look("hint", &t.hint);
      look("misclick", &t.misclick);
    }
    if (root.contains("pickers")) {
      const nlohmann::json& p = ObjectAt(top, root, "pickers");
      const engine::JsonReader pr(file, p, "pickers");
      pr.RejectUnknownKeys({"hand", "bird"});
      if (p.contains("hand"))
        t.hand = ReadHand(file, ObjectAt(pr, p, "hand"), "pickers/hand", t.hand);
      if (p.contains("bird"))
        t.bird = ReadBird(file, ObjectAt(pr, p, "bird"), "pickers/bird", t.bird);
    }
  } catch (const engine::JsonError& e) {
    return engine::Result<PlayAidsTuning>::Failure(e.what());
  } catch (const nlohmann::json::exception& e) {
    // The JSON library's own messages do not know the file, so its path is put in front here.
    return engine::Result<PlayAidsTuning>::Failure(file.string() + ": " + e.what());
  }
  return engine::Result<PlayAidsTuning>::Success(std::move(t));
}

engine::Result<PlayAidsTuning> PlayAidsTuning::Load(const fs::path& file) {
  std::error_code ec;
  // A missing file is not an error: it gives the defaults. The error_code overload keeps a failed
  // file query from throwing, and that case gives the defaults too. A file that exists but cannot
  // be parsed is a failure.
  if (!fs::is_regular_file(file, ec)) return engine::Result<PlayAidsTuning>::Success(Defaults());
  auto parsed = engine::ParseJsonFile(file);
  if (!parsed) return engine::Result<PlayAidsTuning>::Failure(parsed.error);
  return FromJson(parsed.value, file);
}

const PlayAidsTuning& PlayAidsTuning::Shared() {
  auto& slot = Slot();
  // Filled on first use, so callers get the defaults even if nothing was loaded. The reference
  // points into the current context's slot, and a later SetShared in that context changes what it
  // shows.
  if (!slot) slot = Defaults();
  return *slot;
}

void PlayAidsTuning::SetShared(PlayAidsTuning tuning) {
  Slot() = std::move(tuning);
}

}  // namespace game
