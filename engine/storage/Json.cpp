#include "engine/storage/Json.h"

#include <fmt/format.h>

#include "engine/storage/AtomicFile.h"

namespace engine {
namespace {

struct TooDeep {
  size_t line = 0;  // 0: not too deep
  size_t column = 0;
};

// Bytes the scan stops at: outside strings, and inside them.
struct ScanTables {
  bool outside[256] = {};
  bool inside[256] = {};
  constexpr ScanTables() {
    for (unsigned char c : {'"', '[', ']', '{', '}', '\n'}) outside[c] = true;
    for (unsigned char c : {'"', '\\'}) inside[c] = true;
  }
};
constexpr ScanTables kScan;

// Where the text first opens more than kMaxJsonDepth arrays and objects. A plain
// scan that skips strings, so nothing recursive ever sees a deep text; text that
// is not JSON at all is left for the parser to describe.
TooDeep FindTooDeep(std::string_view text) {
  int depth = 0;
  size_t line = 1, lineStart = 0;
  const size_t n = text.size();
  auto at = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
  for (size_t i = 0; i < n; ++i) {
    while (i < n && !kScan.outside[at(i)]) ++i;
    if (i == n) break;
    switch (text[i]) {
      case '"':
        // To the closing quote; an escape takes the byte after it along.
        for (++i; i < n; ++i) {
          while (i < n && !kScan.inside[at(i)]) ++i;
          if (i == n || text[i] == '"') break;
          ++i;
        }
        break;
      case '\n':
        ++line;
        lineStart = i + 1;
        break;
      case '[':
      case '{':
        if (++depth > kMaxJsonDepth) return {line, i - lineStart + 1};
        break;
      default:  // ']' or '}'
        if (depth > 0) --depth;
        break;
    }
  }
  return {};
}

}  // namespace

Result<nlohmann::json> ParseJson(std::string_view text, const std::filesystem::path& source) {
  using R = Result<nlohmann::json>;
  if (const TooDeep deep = FindTooDeep(text); deep.line > 0)
    return R::Failure(
        fmt::format("{}: nested deeper than {} arrays and objects at line {}, column {}",
                    source.string(), kMaxJsonDepth, deep.line, deep.column));
  try {
    return R::Success(nlohmann::json::parse(text));
  } catch (const std::exception& e) {
    return R::Failure(detail::DescribeJsonError(source, e));
  }
}

Result<nlohmann::json> ParseJsonFile(const std::filesystem::path& path) {
  std::string text;
  std::string error;
  if (!ReadFile(path, &text, &error)) return Result<nlohmann::json>::Failure(std::move(error));
  return ParseJson(text, path);
}

}  // namespace engine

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
  return engine::ParseJsonFile(path);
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
