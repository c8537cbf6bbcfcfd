/*
 * Reads typed values out of one parsed JSON object and turns a mismatch into a SettingsError that
 * names the file and the field. ParseFile comes first, and the caller has to keep its result,
 * because a reader stores a reference to the object and not a copy. The typed reads look a key up
 * through Find or Required, check the JSON kind and only then convert. Failures about a field go
 * through Fail, which adds the reader's own place in the file to the key.
 */
#include "game/frame/SettingsReader.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace game {

// The JSON value must outlive the reader, and so must anything got from Array or Object, since
// these hand out references into it.
SettingsReader::SettingsReader(std::filesystem::path file, const nlohmann::json& object,
                               std::string where)
    : file_(std::move(file)), object_(object), where_(std::move(where)) {
  if (!object_.is_object()) {
    // With no place given there is no field to name, so the message speaks of the whole file.
    if (where_.empty())
      FailFile(file_, fmt::format("expected a JSON object, found {}", KindOf(object_)));
    throw SettingsError(fmt::format("{}: field '{}': expected an object, found {}", file_.string(),
                                    where_, KindOf(object_)));
  }
}

nlohmann::json SettingsReader::ParseFile(const std::filesystem::path& file) {
  std::error_code ec;
  // The error_code form does not throw, so a failed lookup, like a folder of that name, ends in
  // this same message.
  if (!std::filesystem::is_regular_file(file, ec)) FailFile(file, "the file is missing");
  engine::Result<nlohmann::json> parsed = engine::ReadJsonFile<nlohmann::json>(file);
  // The engine's message already names the file.
  if (!parsed) throw SettingsError(parsed.error);
  return std::move(parsed.value);
}

// With the place "settings", the key "rotatable" gives "settings/rotatable"; at the top level the
// key stands alone.
std::string SettingsReader::FieldName(std::string_view key) const {
  if (where_.empty()) return std::string(key);
  return where_ + "/" + std::string(key);
}

void SettingsReader::Fail(std::string_view key, std::string_view problem) const {
  throw SettingsError(fmt::format("{}: field '{}': {}", file_.string(), FieldName(key), problem));
}

void SettingsReader::FailFile(const std::filesystem::path& file, std::string_view problem) {
  throw SettingsError(fmt::format("{}: {}", file.string(), problem));
}

std::string_view SettingsReader::KindOf(const nlohmann::json& value) {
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
    default:
      return "an unsupported value";
  }
}

// Throws at the first key that is not in the list, so a file with two unknown keys reports one of
// them per run.
void SettingsReader::RejectUnknownKeys(std::initializer_list<std::string_view> known) const {
  for (auto it = object_.begin(); it != object_.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(known.begin(), known.end(), key) == known.end())
      Fail(key, "unknown key (a typo?)");
  }
}

// Null means the key is absent. A key whose value is JSON null is still found, so Has is true for
// it.
const nlohmann::json* SettingsReader::Find(std::string_view key) const {
  auto it = object_.find(key);
  return it == object_.end() ? nullptr : &*it;
}

bool SettingsReader::Has(std::string_view key) const {
  return Find(key) != nullptr;
}

const nlohmann::json& SettingsReader::Required(std::string_view key) const {
  const nlohmann::json* v = Find(key);
  if (!v) Fail(key, "the field is missing");
  return *v;
}

bool SettingsReader::Bool(std::string_view key) const {
  const nlohmann::json& v = Required(key);
  if (!v.is_boolean()) Fail(key, fmt::format("expected true or false, found {}", KindOf(v)));
  return v.get<bool>();
}

bool SettingsReader::Bool(std::string_view key, bool def) const {
  // The default covers an absent key only: a null or a "yes" still reaches the strict form and
  // throws.
  return Has(key) ? Bool(key) : def;
}

int SettingsReader::Int(std::string_view key) const {
  const nlohmann::json& v = Required(key);
  // JSON floats are refused even when they are whole: 3 passes, 3.0 does not.
  if (!v.is_number_integer())
    Fail(key, fmt::format("expected a whole number, found {}", KindOf(v)));
  const auto n = v.get<int64_t>();
  // Compared at 64 bits before narrowing, so 3000000000 is reported instead of being cut down to
  // some other int.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    Fail(key, "the number is out of range");
  return static_cast<int>(n);
}

std::string SettingsReader::String(std::string_view key) const {
  const nlohmann::json& v = Required(key);
  if (!v.is_string()) Fail(key, fmt::format("expected a string, found {}", KindOf(v)));
  return v.get<std::string>();
}

std::string SettingsReader::OptionalString(std::string_view key) const {
  const nlohmann::json* v = Find(key);
  // An absent key and an explicit null both give an empty string, so callers cannot tell them
  // apart.
  if (!v || v->is_null()) return {};
  if (!v->is_string()) Fail(key, fmt::format("expected a string or null, found {}", KindOf(*v)));
  return v->get<std::string>();
}

// Shared by Vec2 and Vec3. The count must not exceed 3, the size of the result; components beyond
// the count stay 0. The array length must match exactly: [1, 2, 3] read as a Vec2 fails with
// "found 3 entries".
glm::vec3 SettingsReader::Floats(std::string_view key, const nlohmann::json& v,
                                 size_t count) const {
  if (!v.is_array() || v.size() != count)
    Fail(key,
         fmt::format("expected an array of {} numbers, found {}", count,
                     v.is_array() ? fmt::format("{} entries", v.size()) : std::string(KindOf(v))));
  glm::vec3 out{0.0f};
  for (size_t i = 0; i < count; ++i) {
    if (!v[i].is_number())
      Fail(key, fmt::format("entry {}: expected a number, found {}", i, KindOf(v[i])));
    out[static_cast<int>(i)] = v[i].get<float>();
  }
  return out;
}

glm::vec2 SettingsReader::Vec2(std::string_view key, glm::vec2 def) const {
  const nlohmann::json* v = Find(key);
  if (!v) return def;
  // The third component is the unused 0 and is dropped.
  glm::vec3 f = Floats(key, *v, 2);
  return {f.x, f.y};
}

glm::vec3 SettingsReader::Vec3(std::string_view key, glm::vec3 def) const {
  const nlohmann::json* v = Find(key);
  return v ? Floats(key, *v, 3) : def;
}

const nlohmann::json& SettingsReader::Array(std::string_view key) const {
  const nlohmann::json& v = Required(key);
  if (!v.is_array()) Fail(key, fmt::format("expected an array, found {}", KindOf(v)));
  return v;
}

const nlohmann::json& SettingsReader::Object(std::string_view key) const {
  const nlohmann::json& v = Required(key);
  if (!v.is_object()) Fail(key, fmt::format("expected an object, found {}", KindOf(v)));
  return v;
}

}  // namespace game
