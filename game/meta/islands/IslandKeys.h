#pragma once
// Reading the islands' saved numbers: a damaged store can hold anything, so a negative index or
// count reads 0 and a count above its target reads full.
#include <string_view>

namespace game {

class IslandKeys {
 public:
  // The int under `key` (default 0), limited to 0..hi.
  static int Read(std::string_view owner, std::string_view key, int hi);
  static void Write(std::string_view key, int value);
};

}  // namespace game
