/*
 * Computes punch and shake offsets purely from their arguments, with no stored state, so any
 * progress can be evaluated in any order and gives the same result again.
 */
#include "engine/tween/Punch.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

float Unit(uint32_t h) {
  // The top 24 bits fit a float exactly: 0 gives -1 and 16777215 gives just under 1.
  return static_cast<float>(h >> 8) * (2.0f / 16777216.0f) - 1.0f;
}

glm::vec3 Point(uint32_t seed, int i, int last) {
  // Both ends of the walk are pinned to zero; with a single segment the whole offset is therefore
  // zero.
  if (i <= 0 || i >= last) return glm::vec3(0.0f);
  uint32_t h = Hash(seed * 0x9e3779b9U + static_cast<uint32_t>(i));
  return {Unit(h), Unit(Hash(h + 1)), Unit(Hash(h + 2))};
}

}  // namespace

float PunchFactor(float t, float vibrato, float elasticity) {
  // The negated test also catches NaN.
  if (!(t > 0.0f) || t >= 1.0f) return 0.0f;
  // With vibrato 4 and elasticity 0.5, t = 0.125 gives 0.875 and t = 0.375 gives -1 * 0.625 * 0.5
  // = -0.3125.
  float swing = std::sin(t * vibrato * std::numbers::pi_v<float>);
  float v = swing * (1.0f - t);
  return swing < 0.0f ? v * elasticity : v;
}

glm::vec3 ShakeOffset(float t, float segments, uint32_t seed) {
  if (!(t > 0.0f) || t >= 1.0f) return glm::vec3(0.0f);
  int last = segments >= 1.0f ? static_cast<int>(segments) : 1;
  float u = t * static_cast<float>(last);
  int i = static_cast<int>(u);
  float f = u - static_cast<float>(i);
  // Smoothstep: the slope is zero at each point, so the walk turns without a kink. With 4
  // segments, t = 0.375 gives u = 1.5, halfway between points 1 and 2, scaled by 0.625.
  f = f * f * (3.0f - 2.0f * f);
  glm::vec3 a = Point(seed, i, last);
  glm::vec3 b = Point(seed, i + 1, last);
  return (a + (b - a) * f) * (1.0f - t);
}

}  // namespace engine
