#pragma once
// Typed JSON files. ReadJsonFile parses a file and converts it with the type's
// from_json into a fresh T; any failure gives a message naming the file and the
// reason (with the JSON path of a wrong field), and no partly read record.
// WriteJsonFile writes atomically, pretty-printed with a 2-space indent.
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

#include "engine/storage/Result.h"

namespace engine {

namespace detail {
Result<nlohmann::json> ParseJsonFile(const std::filesystem::path& path);
std::string DescribeJsonError(const std::filesystem::path& path, const std::exception& e);
bool WriteJsonText(const std::filesystem::path& path, const nlohmann::json& json,
                   std::string* error);
}  // namespace detail

template <class T>
Result<T> ReadJsonFile(const std::filesystem::path& path) {
  Result<nlohmann::json> parsed = detail::ParseJsonFile(path);
  if (!parsed.ok) return Result<T>::Failure(std::move(parsed.error));
  try {
    T value = parsed.value.template get<T>();
    return Result<T>::Success(std::move(value));
  } catch (const std::exception& e) {
    return Result<T>::Failure(detail::DescribeJsonError(path, e));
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
