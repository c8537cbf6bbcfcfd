#include "tools/wormgen/GridReleaseCheck.h"

#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <unordered_map>

namespace wormgen {
namespace {

glm::ivec3 Round(const glm::vec3& v) {
  return {static_cast<int>(std::lround(v.x)), static_cast<int>(std::lround(v.y)),
          static_cast<int>(std::lround(v.z))};
}

int64_t Key(const glm::ivec3& c) {
  constexpr int64_t kBias = int64_t{1} << 20;
  return ((c.x + kBias) << 42) | ((c.y + kBias) << 21) | (c.z + kBias);
}

}  // namespace

GridReleaseReport CheckGridRelease(const game::LevelFile& level) {
  GridReleaseReport report;
  const int n = static_cast<int>(level.worms.size());
  report.wormCount = n;
  if (n == 0) return report;

  // The lattice of the first head, as the level checks use it.
  const glm::vec3 first = level.worms[0].points[0];
  const glm::vec3 origin = first - glm::vec3(Round(first));
  std::unordered_map<int64_t, int> owner;
  std::vector<glm::ivec3> heads(static_cast<size_t>(n)), forwards(static_cast<size_t>(n));
  glm::ivec3 lo(INT32_MAX), hi(INT32_MIN);
  for (int w = 0; w < n; ++w) {
    const game::LevelFileWorm& worm = level.worms[static_cast<size_t>(w)];
    for (const glm::vec3& p : worm.points) {
      const glm::ivec3 c = Round(p - origin);
      owner[Key(c)] = w;
      lo = glm::min(lo, c);
      hi = glm::max(hi, c);
    }
    heads[static_cast<size_t>(w)] = Round(worm.points[0] - origin);
    forwards[static_cast<size_t>(w)] = Round(worm.forward);
  }
  auto inside = [&](const glm::ivec3& c) {
    return c.x >= lo.x && c.y >= lo.y && c.z >= lo.z && c.x <= hi.x && c.y <= hi.y && c.z <= hi.z;
  };

  std::vector<uint8_t> gone(static_cast<size_t>(n), 0);
  auto isFree = [&](int w) {
    const glm::ivec3 f = forwards[static_cast<size_t>(w)];
    if (f == glm::ivec3(0)) return false;
    for (glm::ivec3 c = heads[static_cast<size_t>(w)] + f; inside(c); c += f) {
      auto it = owner.find(Key(c));
      if (it != owner.end() && !gone[static_cast<size_t>(it->second)]) return false;
    }
    return true;
  };

  int remaining = n;
  std::vector<int> round;
  while (remaining > 0) {
    round.clear();
    for (int w = 0; w < n; ++w)
      if (!gone[static_cast<size_t>(w)] && isFree(w)) round.push_back(w);
    if (round.empty()) break;
    if (report.rounds == 0) report.freeAtStart = static_cast<int>(round.size());
    for (int w : round) gone[static_cast<size_t>(w)] = 1;
    remaining -= static_cast<int>(round.size());
    ++report.rounds;
  }
  for (int w = 0; w < n; ++w)
    if (!gone[static_cast<size_t>(w)]) report.unreleasable.push_back(w);
  return report;
}

}  // namespace wormgen
