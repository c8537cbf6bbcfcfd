#include "engine/storage/Json.h"

#include <fmt/format.h>

#include "engine/storage/AtomicFile.h"

namespace engine::detail {

std::string DescribeJsonError(const std::filesystem::path& path, const std::exception& e) {
  std::string_view what = e.what();
  if (!dynamic_cast<const nlohmann::json::exception*>(&e)) {
    return fmt::format("{}: {}", path.string(), what);
  }
  // nlohmann prefixes "[json.exception.type_error.302] " and, with diagnostics,
  // "(/coins) "; the path reads better after the reason.
  if (what.starts_with("[json.exception.")) {
    size_t close = what.find("] ");
    if (close != std::string_view::npos) what.remove_prefix(close + 2);
  }
  std::string where;
  if (what.starts_with("(")) {
    size_t close = what.find(") ");
    if (close != std::string_view::npos) {
      where = std::string(what.substr(1, close - 1));
      what.remove_prefix(close + 2);
    }
  }
  if (where.empty()) return fmt::format("{}: {}", path.string(), what);
  return fmt::format("{}: {} at {}", path.string(), what, where);
}

Result<nlohmann::json> ParseJsonFile(const std::filesystem::path& path) {
  using R = Result<nlohmann::json>;
  std::string text;
  std::string error;
  if (!ReadFile(path, &text, &error)) return R::Failure(std::move(error));
  try {
    return R::Success(nlohmann::json::parse(text));
  } catch (const std::exception& e) {
    return R::Failure(DescribeJsonError(path, e));
  }
}

bool WriteJsonText(const std::filesystem::path& path, const nlohmann::json& json,
                   std::string* error) {
  std::string text;
  try {
    text = json.dump(2);
  } catch (const std::exception& e) {
    // Strings that are not valid UTF-8 cannot be written as JSON.
    if (error) *error = DescribeJsonError(path, e);
    return false;
  }
  text += '\n';
  return WriteFileAtomic(path, text, error);
}

}  // namespace engine::detail
