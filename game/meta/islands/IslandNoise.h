#pragma once
// Seeded, smooth noise for the islands' shapes: the same seed gives the same island on every
// machine (no library random engine, whose sequences differ between standard libraries).
#include <cstdint>

namespace game {

class IslandNoise {
 public:
  // A well-mixed 32-bit hash of (seed, n).
  static uint32_t Hash(uint32_t seed, uint32_t n);
  // 0..1 from the hash.
  static float Unit(uint32_t seed, uint32_t n);
  // Smooth in the angle (radians), periodic over a full turn, about -1..1.
  static float Angular(uint32_t seed, float angle);
  // Smooth value noise over the plane, about -1..1 (a cell is one unit).
  static float Value(uint32_t seed, float x, float y);
};

}  // namespace game
