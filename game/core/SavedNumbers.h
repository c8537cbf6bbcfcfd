#pragma once
// Saved numbers are checked where they are read back: a damaged store or
// record can hold any value, and one far outside what play produces would
// overflow the arithmetic that follows (a move count of INT_MIN, a pause of
// INT_MAX seconds). A value outside its range reads as the nearest value in
// it, with one error line naming the owner, the key, the value and the range.
#include <cstdint>
#include <string_view>

namespace game {

class SavedNumbers {
 public:
  // `value`, read under `key`, limited to lo..hi.
  static int64_t Clamp(std::string_view owner, std::string_view key, int64_t value, int64_t lo,
                       int64_t hi);
  static double Clamp(std::string_view owner, std::string_view key, double value, double lo,
                      double hi);
  // The int stored under `key` in the key-value store (`def` when it is absent
  // or there is no store), limited to lo..hi.
  static int ReadInt(std::string_view owner, std::string_view key, int def, int lo, int hi);
};

}  // namespace game
