#pragma once
// Typed JSON files. ReadJsonFile parses a file and converts it with the type's
// from_json into a fresh T; any failure gives a message naming the file and the
// reason (with the JSON path of a wrong field), and no partly read record.
// WriteJsonFile writes atomically, pretty-printed with a 2-space indent.
//
// Every JSON the program reads is parsed by ParseJson (or ParseJsonFile), which
// refuses text nesting deeper than kMaxJsonDepth before nlohmann builds a value:
// nlohmann copies, compares and prints values by recursion, one call per level,
// so a damaged file nested a few thousand levels deep would overflow the stack.
// Typed reads of the parsed objects: engine/storage/JsonReader.h.
//
// nlohmann's diagnostics make type errors carry the JSON path ("at /coins").
// They change nlohmann's ABI tag, so include this header, not <nlohmann/json.hpp>,
// wherever records are converted, and keep from_json/to_json inline (the
// NLOHMANN_DEFINE_TYPE_* macros) or in files that include this header.
#ifndef JSON_DIAGNOSTICS
#define JSON_DIAGNOSTICS 1
#endif
#include <exception>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/storage/Result.h"

namespace engine {

// At most this many arrays and objects may be open at once: `[[1]]` is two deep.
// Our own files nest less than ten deep.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text`; a failure names `source` (a file, or "--solid") and the place.
Result<nlohmann::json> ParseJson(std::string_view text, const std::filesystem::path& source);
// Reads and parses a file the same way.
Result<nlohmann::json> ParseJsonFile(const std::filesystem::path& path);

namespace detail {
// Kept for older callers: the same as engine::ParseJsonFile.
Result<nlohmann::json> ParseJsonFile(const std::filesystem::path& path);
std::string DescribeJsonError(const std::filesystem::path& path, const std::exception& e);
bool WriteJsonText(const std::filesystem::path& path, const nlohmann::json& json,
                   std::string* error);
}  // namespace detail

template <class T>
Result<T> ReadJsonFile(const std::filesystem::path& path) {
  Result<nlohmann::json> parsed = engine::ParseJsonFile(path);
  if (!parsed.ok) return Result<T>::Failure(std::move(parsed.error));
  if constexpr (std::is_same_v<T, nlohmann::json>) {
    return parsed;
  } else {
    try {
      T value = parsed.value.template get<T>();
      return Result<T>::Success(std::move(value));
    } catch (const std::exception& e) {
      return Result<T>::Failure(detail::DescribeJsonError(path, e));
    }
  }
}

template <class T>
bool WriteJsonFile(const std::filesystem::path& path, const T& value, std::string* error) {
  try {
    return detail::WriteJsonText(path, nlohmann::json(value), error);
  } catch (const std::exception& e) {
    if (error) *error = detail::DescribeJsonError(path, e);
    return false;
  }
}

}  // namespace engine
