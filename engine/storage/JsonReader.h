#pragma once
// Typed reads of one JSON object of a file. Every problem throws a JsonError
// whose text names the file and the field ("…/GameSettings.json: field
// 'levelDatas': expected an array, found a number"), so a loader turns any bad
// file into one clear line. Parse files with ParseFile (or engine::ParseJson),
// which refuse text nested deeper than kMaxJsonDepth.
//
// Keys the reader does not know are a choice of the caller (CheckKeys): a hand
// written asset rejects them, so a typo is not silently ignored; files that
// other tools or people extend warn once per key and go on.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"

namespace engine {

class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class UnknownKeyPolicy {
  // JsonError "<file>: field '<field>': unknown key (a typo?)".
  Reject,
  // Log "<warnTag><file>: unknown key \"<field>\" ignored" and go on.
  Warn,
};

struct JsonReadPolicy {
  UnknownKeyPolicy unknownKeys = UnknownKeyPolicy::Reject;
  // The warning's own tag ("sdk: ").
  std::string warnTag;
  // Joins a field's path: "settings/rotatable", or "ads.mode" with '.'.
  char separator = '/';

  static JsonReadPolicy Warn(std::string tag, char separator = '.') {
    return {UnknownKeyPolicy::Warn, std::move(tag), separator};
  }
};

class JsonReader {
 public:
  // `where` is the object's place in the file ("" at the top, "settings" inside).
  JsonReader(std::filesystem::path file, const nlohmann::json& object, std::string where = "",
             JsonReadPolicy policy = {});

  // Parses a whole file; throws when it is missing, unreadable, not JSON or too deep.
  static nlohmann::json ParseFile(const std::filesystem::path& file);
  // Parses text that came from `source` (a file, a flag); throws like ParseFile.
  static nlohmann::json Parse(std::string_view text, const std::filesystem::path& source);

  const std::filesystem::path& file() const { return file_; }
  const JsonReadPolicy& policy() const { return policy_; }
  // "levelDatas" or "settings/rotatable".
  std::string FieldName(std::string_view key) const;

  // Keys other than `known`, handled by the reader's policy.
  void CheckKeys(std::initializer_list<std::string_view> known) const;
  // Keys other than `known` throw, whatever the policy.
  void RejectUnknownKeys(std::initializer_list<std::string_view> known) const;
  // The first key of `object` (an object) not in `known` or `alsoKnown`, or null.
  static const std::string* FirstUnknownKey(const nlohmann::json& object,
                                            std::initializer_list<std::string_view> known,
                                            std::initializer_list<std::string_view> alsoKnown = {});

  bool Has(std::string_view key) const;

  // Required fields throw when missing; the forms with a default accept a
  // missing field (never a wrong type).
  bool Bool(std::string_view key) const;
  bool Bool(std::string_view key, bool def) const;
  int Int(std::string_view key) const;
  std::string String(std::string_view key) const;
  glm::vec2 Vec2(std::string_view key, glm::vec2 def) const;
  glm::vec3 Vec3(std::string_view key, glm::vec3 def) const;
  const nlohmann::json& Array(std::string_view key) const;
  const nlohmann::json& Object(std::string_view key) const;
  // A string or null; null gives "".
  std::string OptionalString(std::string_view key) const;

  [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;
  [[noreturn]] static void FailFile(const std::filesystem::path& file, std::string_view problem);

  // "a number", "an array", … for messages.
  static std::string_view KindOf(const nlohmann::json& value);

 private:
  const nlohmann::json& Required(std::string_view key) const;
  const nlohmann::json* Find(std::string_view key) const;
  glm::vec3 Floats(std::string_view key, const nlohmann::json& value, size_t count) const;

  std::filesystem::path file_;
  const nlohmann::json& object_;
  std::string where_;
  JsonReadPolicy policy_;
};

}  // namespace engine
