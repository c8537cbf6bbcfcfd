#include "game/core/StringUtils.h"

// libstdc++'s <regex> sets off a false maybe-uninitialized warning in
// optimised sanitizer builds.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <regex>

#include "engine/core/Log.h"

namespace game {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string StringUtils::ReplacePattern(const std::string& input, const std::string& pattern,
                                        const std::string& replacement) {
  try {
    return std::regex_replace(input, std::regex(pattern), replacement);
  } catch (const std::regex_error& e) {
    engine::log::Error("StringUtils: bad pattern '{}': {}", pattern, e.what());
    return input;
  }
}

// The same as ReplacePattern with "-?\d+", without a regular expression: the
// counters call it on every move.
std::string StringUtils::ReplaceDigits(const std::string& input, const std::string& replacement) {
  std::string out;
  out.reserve(input.size());
  size_t i = 0;
  while (i < input.size()) {
    const bool minus = input[i] == '-' && i + 1 < input.size() && IsDigit(input[i + 1]);
    if (minus || IsDigit(input[i])) {
      i += minus ? 1 : 0;
      while (i < input.size() && IsDigit(input[i])) ++i;
      out += replacement;
    } else {
      out += input[i++];
    }
  }
  return out;
}

}  // namespace game

#pragma GCC diagnostic pop
