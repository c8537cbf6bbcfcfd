#pragma once
// Seedable pseudo-random numbers (xoshiro256**). The same seed gives the same
// numbers on every platform and standard library, so a run started with --seed
// can be replayed. Not for cryptography; not thread-safe (one generator per thread).
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <iterator>
#include <utility>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed);

  void Seed(uint64_t seed);

  uint64_t NextU64();
  // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform in [min, max], both ends included.
  float Range(float min, float max);
  // Uniform in [0, 1], both ends included.
  float Value();

  glm::vec3 InsideUnitSphere();
  glm::vec3 OnUnitSphere();
  glm::vec2 InsideUnitCircle();

  // Fisher–Yates: every permutation equally likely.
  template <class It>
  void Shuffle(It first, It last) {
    auto n = static_cast<uint64_t>(std::distance(first, last));
    for (uint64_t i = n; i > 1; --i) {
      uint64_t j = Below(i);
      using std::swap;
      swap(*std::next(first, static_cast<std::ptrdiff_t>(i - 1)),
           *std::next(first, static_cast<std::ptrdiff_t>(j)));
    }
  }

  // The process-wide generator game code draws from. Seeded from the system
  // at first use unless SeedShared is called (the executable's --seed).
  static Random& Shared();
  static void SeedShared(uint64_t seed);

 private:
  // Uniform in [0, bound), without modulo bias; bound > 0.
  uint64_t Below(uint64_t bound);
  // Uniform in [-1, 1].
  float Signed();

  uint64_t s_[4];
};

}  // namespace engine
