#include "engine/util/Random.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <random>

namespace engine {
namespace {

uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

// Spreads a seed over the whole state, as xoshiro's authors recommend; it also
// keeps the state from being all zeros, which xoshiro never leaves.
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

Random::Random(uint64_t seed) {
  Seed(seed);
}

void Random::Seed(uint64_t seed) {
  for (uint64_t& s : s_) s = SplitMix64(seed);
}

uint64_t Random::NextU64() {
  const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  const uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

uint64_t Random::Below(uint64_t bound) {
  // Reject the lowest (2^64 mod bound) values so every residue is equally likely.
  const uint64_t threshold = (0 - bound) % bound;
  for (;;) {
    uint64_t r = NextU64();
    if (r >= threshold) return r % bound;
  }
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(Below(span)));
}

float Random::Value() {
  // 24 bits fill a float's mantissa; dividing by 2^24 - 1 reaches 1 exactly.
  constexpr double kMax = double((1u << 24) - 1);
  return static_cast<float>(static_cast<double>(NextU64() >> 40) / kMax);
}

float Random::Range(float min, float max) {
  const float t = Value();
  if (t >= 1.0f) return max;
  const double v = double(min) + (double(max) - double(min)) * double(t);
  return std::clamp(static_cast<float>(v), std::min(min, max), std::max(min, max));
}

float Random::Signed() {
  return Value() * 2.0f - 1.0f;
}

glm::vec3 Random::InsideUnitSphere() {
  for (;;) {
    glm::vec3 p(Signed(), Signed(), Signed());
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::OnUnitSphere() {
  for (;;) {
    glm::vec3 p(Signed(), Signed(), Signed());
    float len2 = glm::dot(p, p);
    // Near the centre the direction is poorly defined; draw again.
    if (len2 <= 1.0f && len2 > 1e-6f) return p / std::sqrt(len2);
  }
}

glm::vec2 Random::InsideUnitCircle() {
  for (;;) {
    glm::vec2 p(Signed(), Signed());
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Random& Random::Shared() {
  static Random shared([] {
    std::random_device rd;
    return (uint64_t(rd()) << 32) ^ rd();
  }());
  return shared;
}

void Random::SeedShared(uint64_t seed) {
  Shared().Seed(seed);
}

}  // namespace engine
