#pragma once
// Typed reads of one JSON object of a settings asset. Every problem throws a
// SettingsError whose text names the file and the field ("…/GameSettings.json:
// field 'levelDatas': expected an array, found a number"), so a loader turns
// any bad asset into one clear line.
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/storage/Json.h"

namespace game {

class SettingsError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class SettingsReader {
 public:
  // `where` is the object's place in the file ("" at the top, "settings" inside).
  SettingsReader(std::filesystem::path file, const nlohmann::json& object, std::string where = "");

  // Parses a whole file; throws when it is missing, unreadable or not JSON.
  static nlohmann::json ParseFile(const std::filesystem::path& file);

  const std::filesystem::path& file() const { return file_; }
  // "levelDatas" or "settings/rotatable".
  std::string FieldName(std::string_view key) const;

  void RejectUnknownKeys(std::initializer_list<std::string_view> known) const;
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
};

}  // namespace game
