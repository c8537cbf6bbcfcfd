/*
 * Turns level text into a checked LevelFile and a LevelFile back into text. Reading runs through
 * ParseLevelFile: a counting pass over the text, the full parse, ReadLevel to fill the struct,
 * then CheckLevelFile for the rules that span fields and worms. ReadLevel and its helpers report a
 * bad field by throwing, and ParseLevelFile turns that into a failed Result. Writing runs the same
 * CheckLevelFile first, so both directions hold a level to one set of rules. The reader's key
 * lists and the writer's text must agree, as an unknown key is refused on reading.
 */
#include "game/puzzle/LevelFile.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/Json.h"
#include "engine/storage/JsonReader.h"

namespace game {
namespace {

using json = nlohmann::json;

// The lines after each Fail index and convert without checking again, so they rely on Fail not
// returning. `key` serves only the message, such as points/3.
glm::vec3 ReadPoint(const engine::JsonReader& in, const std::string& key, const json& v) {
  if (!v.is_array() || v.size() != 3)
    in.Fail(key, fmt::format("expected [x, y, z], found {}",
                             v.is_array() ? fmt::format("{} entries", v.size())
                                          : std::string(engine::JsonReader::KindOf(v))));
  glm::vec3 p{0.0f};
  for (int i = 0; i < 3; ++i) {
    const json& c = v[static_cast<size_t>(i)];
    if (!c.is_number())
      in.Fail(key, fmt::format("entry {}: expected a number, found {}", i,
                               engine::JsonReader::KindOf(c)));
    // Read as a double so that the range test sees the number as written, before it is narrowed to
    // float. 100000 still passes, 100000.5 does not.
    const double d = c.get<double>();
    // Larger values are no level of ours and would overflow the cell keys.
    if (!std::isfinite(d) || std::abs(d) > 1e5)
      in.Fail(key, fmt::format("entry {}: {} is out of range", i, d));
    p[i] = static_cast<float>(d);
  }
  return p;
}

LevelFileWorm ReadWorm(const std::filesystem::path& file, const json& object, size_t index) {
  const std::string where = fmt::format("worms/{}", index);
  engine::JsonReader in(file, object, where);
  in.RejectUnknownKeys({"points", "forward", "up", "forceColor"});
  LevelFileWorm worm;
  const json& points = in.Array("points");
  worm.points.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    worm.points.push_back(ReadPoint(in, fmt::format("points/{}", i), points[i]));
  auto axis = [&](const char* key) {
    // Asked first so that a missing axis is reported under its own key, not as the exception at()
    // would throw.
    if (!in.Has(key)) in.Fail(key, "the field is missing");
    return ReadPoint(in, key, object.at(key));
  };
  worm.forward = axis("forward");
  worm.up = axis("up");
  // A null counts as no forced colour, the same as a missing key; LevelFileText writes null for
  // such a worm.
  if (in.Has("forceColor") && !object.at("forceColor").is_null())
    worm.forceColor = in.String("forceColor");
  return worm;
}

// Counts the entries of the top-level "worms" array, building nothing, so
// that a file over the limit is refused for no more than a read of its text.
class WormCounter final : public json::json_sax_t {
 public:
  // Holds the full number only when the whole text was parsed; ParseLevelFile ignores it
  // otherwise.
  size_t count = 0;

  bool null() override { return Value(); }
  bool boolean(bool) override { return Value(); }
  bool number_integer(json::number_integer_t) override { return Value(); }
  bool number_unsigned(json::number_unsigned_t) override { return Value(); }
  bool number_float(json::number_float_t, const json::string_t&) override { return Value(); }
  bool string(json::string_t&) override { return Value(); }
  bool binary(json::binary_t&) override { return Value(); }
  // Value runs before the depth grows, so a container counts as an entry of its parent. In
  // {"worms": [{}, {}]} the array opens at depth 1 and each {} begins at depth 2, which gives a
  // count of 2.
  bool start_object(size_t) override {
    Value();
    ++depth_;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(size_t) override {
    Value();
    // Only an array that is a direct member of the root can be the worm list; arrays further down,
    // such as a worm's points, leave the flag alone.
    if (depth_ == 1) inWorms_ = wormsKey_;
    ++depth_;
    return true;
  }
  bool end_array() override {
    // Back at depth 1 the array just closed was a direct member of the root. A points array closes
    // at depth 3, so the worm list stays open around it.
    if (--depth_ == 1) inWorms_ = false;
    return true;
  }
  bool key(json::string_t& k) override {
    // Keys of nested objects are passed over, so a "worms" key inside "settings" does not start a
    // count.
    if (depth_ == 1) wormsKey_ = k == "worms";
    return true;
  }
  // The full parse that follows reports the error.
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  // A value begins; depth 2 inside "worms" is one of its entries.
  bool Value() {
    if (depth_ == 2 && inWorms_) ++count;
    return true;
  }
  int depth_ = 0;  // containers open
  bool wormsKey_ = false;
  bool inWorms_ = false;
};

LevelFile ReadLevel(const std::filesystem::path& file, const json& root) {
  engine::JsonReader in(file, root);
  // The version decides which keys exist, so it is read before anything else.
  const int format = in.Int("format");
  if (format != LevelFile::FORMAT_VERSION)
    in.Fail("format", fmt::format("format {} is not known (this build reads format {})", format,
                                  LevelFile::FORMAT_VERSION));
  in.RejectUnknownKeys({"format", "name", "settings", "misclickCount", "isHardLevel",
                        "isChallengeLevel", "maxMoveCount", "worms"});
  // Starts from the struct's defaults, so an optional key that is absent keeps them: misclickCount
  // stays 5 and maxMoveCount 0.
  LevelFile level;
  level.format = format;
  level.name = in.String("name");
  if (in.Has("settings")) {
    engine::Result<LevelSettings> settings =
        LevelSettings::FromJson(in.Object("settings"), file, "settings");
    // LevelSettings reports through a Result; throwing its message again sends it out by the same
    // path as the errors of the other fields.
    if (!settings) throw engine::JsonError(settings.error);
    level.settings = std::move(settings.value);
  }
  if (in.Has("misclickCount")) level.misclickCount = in.Int("misclickCount");
  level.isHardLevel = in.Bool("isHardLevel", level.isHardLevel);
  level.isChallengeLevel = in.Bool("isChallengeLevel", level.isChallengeLevel);
  if (in.Has("maxMoveCount")) level.maxMoveCount = in.Int("maxMoveCount");
  const json& worms = in.Array("worms");
  level.worms.reserve(worms.size());
  for (size_t i = 0; i < worms.size(); ++i) level.worms.push_back(ReadWorm(file, worms[i], i));
  return level;
}

// Shortest text that reads back as the same float; never "-0".
std::string Num(float v) {
  if (v == 0.0f) return "0";
  return fmt::format("{}", v);
}

std::string Vec(const glm::vec3& v) {
  return fmt::format("[{}, {}, {}]", Num(v.x), Num(v.y), Num(v.z));
}

// Quotes and escapes through the JSON library. Non-ASCII text stays as UTF-8, and bytes that are
// not valid UTF-8 are replaced, where the default handler would throw.
std::string Str(const std::string& s) {
  return json(s).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Written field by field to keep the key order fixed, so a field added to LevelSettings is lost on
// saving until it is added here too. Empty gameSettings are left out.
std::string SettingsText(const LevelSettings& s) {
  std::string out = fmt::format(
      "{{\"rotatable\": {}, \"rotateSensitivity\": [{}, {}], \"rotateSpace\": \"{}\", "
      "\"camCenterOffset\": {}, \"camFitOffset\": [{}, {}]",
      s.rotatable, Num(s.rotateSensitivity.x), Num(s.rotateSensitivity.y),
      s.rotateSpace == engine::Space::World ? "world" : "self", Vec(s.camCenterOffset),
      Num(s.camFitOffset.x), Num(s.camFitOffset.y));
  if (!s.gameSettings.empty()) out += ", \"gameSettings\": " + Str(s.gameSettings);
  return out + "}";
}

}  // namespace

engine::Result<LevelFile> ParseLevelFile(const std::string& text,
                                         const std::filesystem::path& path) {
  using R = engine::Result<LevelFile>;
  // The worms are counted before anything is built, so an oversized file is
  // refused at once; the counting pass builds nothing and does not recurse.
  WormCounter worms;
  bool counted = false;
  try {
    counted = json::sax_parse(text, &worms);
  } catch (const std::exception&) {
    counted = false;  // the parse below names what is wrong
  }
  // The count is used only when the pass reached the end of the text. 20000 worms go on to the
  // full parse, 20001 are refused here.
  if (counted && worms.count > static_cast<size_t>(LevelFile::MAX_WORMS))
    return R::Failure(
        fmt::format("{}: field 'worms': the level has {} worms; a level holds at most {}",
                    path.string(), worms.count, LevelFile::MAX_WORMS));
  engine::Result<json> root = engine::ParseJson(text, path);
  if (!root) return R::Failure(std::move(root.error));
  try {
    LevelFile level = ReadLevel(path, root.value);
    // Reading has settled only types and single values; the grid, shared cells and head axes are
    // judged here, once all worms are known.
    std::string problem = CheckLevelFile(level, path);
    if (!problem.empty()) return R::Failure(std::move(problem));
    return R::Success(std::move(level));
  } catch (const engine::JsonError& e) {
    // This message goes out unchanged, while any other exception is first put into words together
    // with the path.
    return R::Failure(e.what());
  } catch (const std::exception& e) {
    return R::Failure(engine::detail::DescribeJsonError(path, e));
  }
}

engine::Result<LevelFile> LoadLevelFile(const std::filesystem::path& path) {
  std::string text;
  std::string error;
  std::error_code ec;
  // The error_code overload does not throw: a directory, or a path that cannot be queried, also
  // ends up as a missing file.
  if (!std::filesystem::is_regular_file(path, ec))
    return engine::Result<LevelFile>::Failure(path.string() + ": the file is missing");
  if (!engine::ReadFile(path, &text, &error)) return engine::Result<LevelFile>::Failure(error);
  return ParseLevelFile(text, path);
}

// Does no checking itself; WriteLevelFile checks before calling it. Floats are written so that
// they read back as the same value, which keeps points on their grid through a save and a load.
std::string LevelFileText(const LevelFile& level) {
  std::string out = "{\n";
  out += fmt::format("  \"format\": {},\n", level.format);
  out += fmt::format("  \"name\": {},\n", Str(level.name));
  out += fmt::format("  \"settings\": {},\n", SettingsText(level.settings));
  out += fmt::format("  \"misclickCount\": {},\n", level.misclickCount);
  out += fmt::format("  \"isHardLevel\": {},\n", level.isHardLevel);
  out += fmt::format("  \"isChallengeLevel\": {},\n", level.isChallengeLevel);
  out += fmt::format("  \"maxMoveCount\": {},\n", level.maxMoveCount);
  out += "  \"worms\": [";
  for (size_t w = 0; w < level.worms.size(); ++w) {
    const LevelFileWorm& worm = level.worms[w];
    out += w == 0 ? "\n    {\"points\": [" : ",\n    {\"points\": [";
    for (size_t i = 0; i < worm.points.size(); ++i) {
      if (i > 0) out += ", ";
      out += Vec(worm.points[i]);
    }
    out += fmt::format("], \"forward\": {}, \"up\": {}, \"forceColor\": {}}}", Vec(worm.forward),
                       Vec(worm.up), worm.forceColor ? Str(*worm.forceColor) : "null");
  }
  out += level.worms.empty() ? "]\n}\n" : "\n  ]\n}\n";
  return out;
}

bool WriteLevelFile(const std::filesystem::path& path, const LevelFile& level, std::string* error) {
  // Checked before the file is touched, as a level refused here would be refused again on loading.
  std::string problem = CheckLevelFile(level, path);
  if (!problem.empty()) {
    if (error) *error = std::move(problem);
    return false;
  }
  return engine::WriteFileAtomic(path, LevelFileText(level), error);
}

}  // namespace game
