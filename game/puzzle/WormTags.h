#pragma once
// Flags kept on each worm. They combine by bitwise OR.
#include <cstdint>

namespace game {

enum class WormTags : int32_t {
  None = 0,
  // Taken or released by a power-up: a tap on it costs no move.
  ReleasedByPowerUp = 1,
  // The longest king worm of a Treasure Hunt level.
  KingWorm = 2,
  // The other king worms of a Treasure Hunt level.
  KingShortWorm = 4,
};

constexpr WormTags operator|(WormTags a, WormTags b) {
  return static_cast<WormTags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr WormTags operator&(WormTags a, WormTags b) {
  return static_cast<WormTags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr WormTags& operator|=(WormTags& a, WormTags b) {
  a = a | b;
  return a;
}

}  // namespace game
