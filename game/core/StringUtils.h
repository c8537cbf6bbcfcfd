#pragma once
// Texts are authored with a sample number where a value goes; screens replace it.
#include <string>
#include <string_view>

namespace game {

class StringUtils {
 public:
  // Every match of the regular expression `pattern` replaced by `replacement`.
  // An invalid pattern leaves the text unchanged (and is logged).
  static std::string ReplacePattern(const std::string& input, const std::string& pattern,
                                    const std::string& replacement);
  // Every whole integer, with its minus sign, replaced ("-?\d+").
  static std::string ReplaceDigits(const std::string& input, const std::string& replacement);
};

}  // namespace game
