/*
 * Reads typed fields out of a JSON object and turns each mismatch into a JsonError naming the file
 * and the field. Text comes in through ParseFile or Parse, a reader is built over an object in the
 * result, and the getters look keys up through Find or Required. Failures are thrown from Fail and
 * FailFile, so a getter that returns has a checked value. Unknown keys go unnoticed unless
 * CheckKeys or RejectUnknownKeys is called.
 */
#include "engine/storage/JsonReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"

namespace engine {

JsonReader::JsonReader(std::filesystem::path file, const nlohmann::json& object, std::string where,
                       JsonReadPolicy policy)
    : file_(std::move(file)),
      object_(object),
      where_(std::move(where)),
      policy_(std::move(policy)) {
  // The getters rely on this check: past it, lookups by key are known to work on an object. An
  // empty where_ stands for the file's root, so that message names no field.
  if (!object_.is_object()) {
    if (where_.empty())
      FailFile(file_, fmt::format("expected a JSON object, found {}", KindOf(object_)));
    throw JsonError(fmt::format("{}: field '{}': expected an object, found {}", file_.string(),
                                where_, KindOf(object_)));
  }
}

nlohmann::json JsonReader::ParseFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code form gives false instead of throwing when the path cannot be examined, so that
  // case is reported here as well.
  if (!std::filesystem::is_regular_file(file, ec)) FailFile(file, "the file is missing");
  Result<nlohmann::json> parsed = ParseJsonFile(file);
  // The engine's message already names the file.
  if (!parsed) throw JsonError(parsed.error);
  // The explicit move is needed because a member of a local is not moved on return by itself;
  // without it the whole document would be copied.
  return std::move(parsed.value);
}

nlohmann::json JsonReader::Parse(std::string_view text, const std::filesystem::path& source) {
  Result<nlohmann::json> parsed = ParseJson(text, source);
  if (!parsed) throw JsonError(parsed.error);
  return std::move(parsed.value);
}

// Puts the object's place before the key: where_ "player", separator "." and key "coins" give
// "player.coins".
std::string JsonReader::FieldName(std::string_view key) const {
  if (where_.empty()) return std::string(key);
  return where_ + policy_.separator + std::string(key);
}

// Does not return. Required dereferences its pointer right after calling this, and the type checks
// in the getters depend on it in the same way.
void JsonReader::Fail(std::string_view key, std::string_view problem) const {
  throw JsonError(fmt::format("{}: field '{}': {}", file_.string(), FieldName(key), problem));
}

void JsonReader::FailFile(const std::filesystem::path& file, std::string_view problem) {
  throw JsonError(fmt::format("{}: {}", file.string(), problem));
}

std::string_view JsonReader::KindOf(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null:
      return "null";
    case nlohmann::json::value_t::object:
      return "an object";
    case nlohmann::json::value_t::array:
      return "an array";
    case nlohmann::json::value_t::string:
      return "a string";
    case nlohmann::json::value_t::boolean:
      return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned:
    case nlohmann::json::value_t::number_float:
      return "a number";
    // Reached by the library's binary and discarded kinds.
    default:
      return "an unsupported value";
  }
}

// Returns a pointer to the key inside `object`, valid as long as that object is left unchanged, or
// null when each key is in one of the two lists. nlohmann::json keeps its keys sorted, so "first"
// means alphabetical order, not the order in the text.
const std::string* JsonReader::FirstUnknownKey(const nlohmann::json& object,
                                               std::initializer_list<std::string_view> known,
                                               std::initializer_list<std::string_view> alsoKnown) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(known.begin(), known.end(), key) == known.end() &&
        std::find(alsoKnown.begin(), alsoKnown.end(), key) == alsoKnown.end())
      return &key;
  }
  return nullptr;
}

void JsonReader::RejectUnknownKeys(std::initializer_list<std::string_view> known) const {
  if (const std::string* key = FirstUnknownKey(object_, known)) Fail(*key, "unknown key (a typo?)");
}

// Under the Reject policy the first unknown key throws; otherwise each one is logged and reading
// goes on.
void JsonReader::CheckKeys(std::initializer_list<std::string_view> known) const {
  if (policy_.unknownKeys == UnknownKeyPolicy::Reject) return RejectUnknownKeys(known);
  for (auto it = object_.begin(); it != object_.end(); ++it)
    if (std::find(known.begin(), known.end(), it.key()) == known.end())
      log::Warn("{}{}: unknown key \"{}\" ignored", policy_.warnTag, file_.string(),
                FieldName(it.key()));
}

// Null means the key is absent. A key present with a JSON null still gives a pointer, so the
// getters decide for themselves what a null means.
const nlohmann::json* JsonReader::Find(std::string_view key) const {
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

bool JsonReader::Has(std::string_view key) const {
  return Find(key) != nullptr;
}

// The reference points into the object being read and is good only as long as that object.
const nlohmann::json& JsonReader::Required(std::string_view key) const {
  const nlohmann::json* v = Find(key);
  if (!v) Fail(key, "the field is missing");
  return *v;
}

bool JsonReader::Bool(std::string_view key) const {
  const nlohmann::json& v = Required(key);
  if (!v.is_boolean()) Fail(key, fmt::format("expected true or false, found {}", KindOf(v)));
  return v.get<bool>();
}

bool JsonReader::Bool(std::string_view key, bool def) const {
  // The default covers a missing key only. A value of the wrong type, null included, still throws.
  return Has(key) ? Bool(key) : def;
}

int JsonReader::Int(std::string_view key) const {
  const nlohmann::json& v = Required(key);
  // Goes by how the number was written: 3 passes, while 3.0 and 1e3 are parsed as floating point
  // and refused.
  if (!v.is_number_integer())
    Fail(key, fmt::format("expected a whole number, found {}", KindOf(v)));
  const auto n = v.get<int64_t>();
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    Fail(key, "the number is out of range");
  return static_cast<int>(n);
}

std::string JsonReader::String(std::string_view key) const {
  const nlohmann::json& v = Required(key);
  if (!v.is_string()) Fail(key, fmt::format("expected a string, found {}", KindOf(v)));
  return v.get<std::string>();
}

// A missing key, a null and an empty string all come back as an empty string, so the caller cannot
// tell them apart.
std::string JsonReader::OptionalString(std::string_view key) const {
  const nlohmann::json* v = Find(key);
  if (!v || v->is_null()) return {};
  if (!v->is_string()) Fail(key, fmt::format("expected a string or null, found {}", KindOf(*v)));
  return v->get<std::string>();
}

// Shared by Vec2 and Vec3. `count` may be at most 3, the size of the vector it fills; components
// beyond it stay 0.
glm::vec3 JsonReader::Floats(std::string_view key, const nlohmann::json& v, size_t count) const {
  // The length must match exactly: for a count of 3, [1, 2] fails with "found 2 entries", whereas
  // a string is described by its kind.
  if (!v.is_array() || v.size() != count)
    Fail(key,
         fmt::format("expected an array of {} numbers, found {}", count,
                     v.is_array() ? fmt::format("{} entries", v.size()) : std::string(KindOf(v))));
  glm::vec3 out{0.0f};
  for (size_t i = 0; i < count; ++i) {
    // Whole numbers are accepted here too, so [1, 2.5] is a valid pair. Entries are numbered from
    // 0 in the message.
    if (!v[i].is_number())
      Fail(key, fmt::format("entry {}: expected a number, found {}", i, KindOf(v[i])));
    out[static_cast<int>(i)] = v[i].get<float>();
  }
  return out;
}

glm::vec2 JsonReader::Vec2(std::string_view key, glm::vec2 def) const {
  const nlohmann::json* v = Find(key);
  // Only an absent key gives the default; a null goes on to Floats and is refused there.
  if (!v) return def;
  glm::vec3 f = Floats(key, *v, 2);
  return {f.x, f.y};
}

glm::vec3 JsonReader::Vec3(std::string_view key, glm::vec3 def) const {
  const nlohmann::json* v = Find(key);
  return v ? Floats(key, *v, 3) : def;
}

// Checks the container alone; the type of its entries is left to the caller. An empty array
// passes.
const nlohmann::json& JsonReader::Array(std::string_view key) const {
  const nlohmann::json& v = Required(key);
  if (!v.is_array()) Fail(key, fmt::format("expected an array, found {}", KindOf(v)));
  return v;
}

// The result can be given to another JsonReader, with this key's name as its `where`, to read
// nested fields.
const nlohmann::json& JsonReader::Object(std::string_view key) const {
  const nlohmann::json& v = Required(key);
  if (!v.is_object()) Fail(key, fmt::format("expected an object, found {}", KindOf(v)));
  return v;
}

}  // namespace engine
