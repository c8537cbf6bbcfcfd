/*
 * Mixes a seed and a counter into repeatable values and builds smooth noise from them. Angular and
 * Value both draw on Unit, which scales Hash, so changing a mixing constant reshapes every island.
 * No state is kept between calls.
 */
#include "game/meta/islands/IslandNoise.h"

#include <cmath>

namespace game {

uint32_t IslandNoise::Hash(uint32_t seed, uint32_t n) {
  uint32_t h = seed * 0x9E3779B9u ^ (n + 0x7F4A7C15u);
  h ^= h >> 16;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

float IslandNoise::Unit(uint32_t seed, uint32_t n) {
  // The 24 bits kept fit a float exactly, so the result stays below 1.
  return static_cast<float>(Hash(seed, n) >> 8) / static_cast<float>(1u << 24);
}

float IslandNoise::Angular(uint32_t seed, float angle) {
  // Three whole harmonics with seeded phases: periodic by construction.
  float v = 0.0f;
  const float weights[3] = {0.55f, 0.3f, 0.15f};
  const int freq[3] = {2, 3, 5};
  for (int k = 0; k < 3; ++k) {
    const float phase = Unit(seed, 100u + static_cast<uint32_t>(k)) * 6.2831853f;
    v += weights[k] * std::sin(static_cast<float>(freq[k]) * angle + phase);
  }
  return v;
}

float IslandNoise::Value(uint32_t seed, float x, float y) {
  const float fx = std::floor(x), fy = std::floor(y);
  // Flooring before the cast keeps negative points right: x = -0.3 lies in cell -1 with tx = 0.7.
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  auto corner = [&](int cx, int cy) {
    const uint32_t n =
        static_cast<uint32_t>(cx) * 73856093u ^ static_cast<uint32_t>(cy) * 19349663u;
    return Unit(seed, n) * 2.0f - 1.0f;
  };
  // The easing flattens the slope at cell borders, which hides the grid.
  const float sx = tx * tx * (3.0f - 2.0f * tx), sy = ty * ty * (3.0f - 2.0f * ty);
  const float a = corner(ix, iy) + (corner(ix + 1, iy) - corner(ix, iy)) * sx;
  const float b = corner(ix, iy + 1) + (corner(ix + 1, iy + 1) - corner(ix, iy + 1)) * sx;
  return a + (b - a) * sy;
}

}  // namespace game
