#include "tools/wormgen/GridReleaseCheck.h"

#include <algorithm>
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

  // Who blocks whom, from one walk along each worm's ray: worm w waits for
  // the distinct worms on its ray (itself included, should its ray cross its
  // own body), and each of them lists w among those it holds. Releasing in
  // rounds is then a walk over that list: a worm leaves in the round after
  // the last of its blockers, so the work grows with the cells walked, not
  // with the rounds times the worms.
  std::vector<int> waitingFor(static_cast<size_t>(n), 0);
  std::vector<int> edgeFrom, edgeTo;
  std::vector<int> lastSeenBy(static_cast<size_t>(n), -1);
  report.blockers.assign(static_cast<size_t>(n), {});
  for (int w = 0; w < n; ++w) {
    const glm::ivec3 f = forwards[static_cast<size_t>(w)];
    // A worm with no direction is never free.
    if (f == glm::ivec3(0)) {
      waitingFor[static_cast<size_t>(w)] = 1;
      continue;
    }
    for (glm::ivec3 c = heads[static_cast<size_t>(w)] + f; inside(c); c += f) {
      auto it = owner.find(Key(c));
      if (it == owner.end() || lastSeenBy[static_cast<size_t>(it->second)] == w) continue;
      lastSeenBy[static_cast<size_t>(it->second)] = w;
      ++waitingFor[static_cast<size_t>(w)];
      report.blockers[static_cast<size_t>(w)].push_back(it->second);
      edgeFrom.push_back(it->second);
      edgeTo.push_back(w);
    }
  }
  // The worms each worm holds, grouped by the holder.
  std::vector<int> start(static_cast<size_t>(n) + 1, 0);
  for (int b : edgeFrom) ++start[static_cast<size_t>(b) + 1];
  for (int w = 0; w < n; ++w) start[static_cast<size_t>(w) + 1] += start[static_cast<size_t>(w)];
  std::vector<int> held(edgeFrom.size());
  {
    std::vector<int> fill(start.begin(), start.end() - 1);
    for (size_t e = 0; e < edgeFrom.size(); ++e)
      held[static_cast<size_t>(fill[static_cast<size_t>(edgeFrom[e])]++)] = edgeTo[e];
  }

  std::vector<uint8_t> gone(static_cast<size_t>(n), 0);
  std::vector<int> round, next;
  for (int w = 0; w < n; ++w)
    if (waitingFor[static_cast<size_t>(w)] == 0) round.push_back(w);
  report.freeAtStart = static_cast<int>(round.size());
  while (!round.empty()) {
    ++report.rounds;
    next.clear();
    std::sort(round.begin(), round.end());
    report.order.insert(report.order.end(), round.begin(), round.end());
    for (int b : round) {
      gone[static_cast<size_t>(b)] = 1;
      for (int e = start[static_cast<size_t>(b)]; e < start[static_cast<size_t>(b) + 1]; ++e)
        if (--waitingFor[static_cast<size_t>(held[static_cast<size_t>(e)])] == 0)
          next.push_back(held[static_cast<size_t>(e)]);
    }
    round.swap(next);
  }
  for (int w = 0; w < n; ++w)
    if (!gone[static_cast<size_t>(w)]) report.unreleasable.push_back(w);
  return report;
}

}  // namespace wormgen
