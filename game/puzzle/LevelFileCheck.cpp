// The load-time checks of a level file. Points live on one unit lattice (the
// lattice of the first worm's head); each lattice cell holds at most one point.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/vec3.hpp>
#include <unordered_map>

#include "game/core/RecordFileName.h"
#include "game/puzzle/LevelFile.h"

namespace game {
namespace {

// How far each component may lie from a whole number: 2.00005 counts as 2, while 2.001 is off the
// grid.
constexpr float kTolerance = 1e-4f;
constexpr float kRange = 1e5f;

std::string Fmt(float v) {
  return v == 0.0f ? "0" : fmt::format("{}", v);
}
std::string Fmt(const glm::vec3& v) {
  return fmt::format("({}, {}, {})", Fmt(v.x), Fmt(v.y), Fmt(v.z));
}

// Rounds each component and fails on the first that is not close to a whole number. `out` may be
// partly filled on failure, so it must not be used then.
bool NearInteger(const glm::vec3& v, glm::ivec3* out) {
  for (int i = 0; i < 3; ++i) {
    // Comes before the cast, as converting a float that does not fit an int is undefined. The
    // limit is twice kRange because the difference of two points in range can reach 200000.
    if (!std::isfinite(v[i]) || std::abs(v[i]) > 2 * kRange) return false;
    const float r = std::round(v[i]);
    if (std::abs(v[i] - r) > kTolerance) return false;
    (*out)[i] = static_cast<int>(r);
  }
  return true;
}

bool IsUnitAxis(const glm::vec3& v, glm::ivec3* out) {
  glm::ivec3 a;
  if (!NearInteger(v, &a)) return false;
  // The absolute values add up to 1 only for a single step along one axis: (0, -1, 0) passes,
  // while (1, 1, 0) gives 2 and the zero vector 0.
  if (std::abs(a.x) + std::abs(a.y) + std::abs(a.z) != 1) return false;
  *out = a;
  return true;
}

// Packs a cell into one integer, 21 bits per axis. The bias of 2^20 makes negative coordinates
// positive, so -1 is stored as 1048575. Cells from -1048576 to 1048575 fit, well beyond kRange,
// and so no two cells in range share a key.
int64_t CellKey(const glm::ivec3& c) {
  constexpr int64_t kBias = int64_t{1} << 20;
  return ((c.x + kBias) << 42) | ((c.y + kBias) << 21) | (c.z + kBias);
}

// The point that first took a cell, kept so that a clash can name both sides.
struct Owner {
  size_t worm;
  size_t point;
};

}  // namespace

// The box starts as the level origin alone and only grows. With all points between x = 2 and x = 6
// on the x axis, the side is 6 + 1 = 7 and a worm may hold 37 points; from a side of 70 on, the
// cap of 100 applies.
int MaxPointsPerWorm(const LevelFile& level) {
  glm::vec3 lo(0.0f), hi(0.0f);
  for (const LevelFileWorm& w : level.worms) {
    for (const glm::vec3& p : w.points) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
  }
  const glm::vec3 size = hi - lo;
  const float side = std::max({size.x, size.y, size.z}) + 1.0f;
  // CheckLevelFile calls this before it has tested the points, so an infinite coordinate can
  // arrive here; refusing it is left to the range test there.
  if (!std::isfinite(side)) return LevelFile::MAX_WORM_POINTS;
  return static_cast<int>(std::min(side + 30.0f, float(LevelFile::MAX_WORM_POINTS)));
}

std::string CheckLevelFile(const LevelFile& level, const std::filesystem::path& path) {
  const std::string file = path.string();
  if (level.format != LevelFile::FORMAT_VERSION)
    return fmt::format("{}: format {} is not known (this build reads format {})", file,
                       level.format, LevelFile::FORMAT_VERSION);
  // The name names the level's saved-state file.
  if (std::string problem = RecordFileName::Problem(level.name); !problem.empty())
    return fmt::format("{}: field 'name': {}", file, problem);
  if (level.misclickCount < 0)
    return fmt::format("{}: field 'misclickCount': {} is negative", file, level.misclickCount);
  if (level.maxMoveCount < 0)
    return fmt::format("{}: field 'maxMoveCount': {} is negative", file, level.maxMoveCount);
  if (level.worms.empty()) return fmt::format("{}: field 'worms': the level has no worms", file);
  if (level.worms.size() > static_cast<size_t>(LevelFile::MAX_WORMS))
    return fmt::format("{}: field 'worms': the level has {} worms; a level holds at most {}", file,
                       level.worms.size(), LevelFile::MAX_WORMS);

  const int maxPoints = MaxPointsPerWorm(level);
  glm::vec3 origin(0.0f);
  if (!level.worms.front().points.empty()) {
    const glm::vec3 p = level.worms.front().points.front();
    // The offset of the first head from whole numbers. A head at x = 2.5 rounds to 3 and gives
    // -0.5, so a point at 3.5 lands on cell 4.
    origin = p - glm::vec3(std::round(p.x), std::round(p.y), std::round(p.z));
  }
  // Shared by all worms, so one lookup per point finds clashes within a worm as well as between
  // worms.
  std::unordered_map<int64_t, Owner> cells;
  for (size_t w = 0; w < level.worms.size(); ++w) {
    const LevelFileWorm& worm = level.worms[w];
    auto fail = [&](const std::string& reason) {
      return fmt::format("{}: worm {}: {}", file, w, reason);
    };
    const size_t n = worm.points.size();
    if (n < 2) return fail(fmt::format("has {} point(s); a worm needs at least 2", n));
    if (n > static_cast<size_t>(maxPoints))
      return fail(fmt::format(
          "has {} points; a worm of this level holds at most {} (the level size + 30, and "
          "never more than {})",
          n, maxPoints, LevelFile::MAX_WORM_POINTS));

    std::vector<glm::ivec3> grid(n);
    for (size_t i = 0; i < n; ++i) {
      const glm::vec3& p = worm.points[i];
      for (int a = 0; a < 3; ++a) {
        // Must come before the cell key is built, as the key's fields hold only a limited range.
        if (!std::isfinite(p[a]) || std::abs(p[a]) > kRange)
          return fail(fmt::format("point {} {} is out of range", i, Fmt(p)));
      }
      if (!NearInteger(p - origin, &grid[i]))
        return fail(
            fmt::format("point {} {} is off the level's unit grid (the grid of worm 0's "
                        "head)",
                        i, Fmt(p)));
      if (i > 0) {
        glm::ivec3 step;
        if (!IsUnitAxis(p - worm.points[i - 1], &step))
          return fail(fmt::format(
              "the step from point {} to point {} is {}, not a unit step along one axis", i - 1, i,
              Fmt(p - worm.points[i - 1])));
      }
      // emplace leaves a taken cell as it is, so on a clash `it` refers to the point that came
      // first.
      auto [it, fresh] = cells.emplace(CellKey(grid[i]), Owner{w, i});
      if (!fresh) {
        if (it->second.worm == w)
          return fail(
              fmt::format("point {} lies in the same cell as its point {}", i, it->second.point));
        return fail(fmt::format("point {} lies in the same cell as point {} of worm {}", i,
                                it->second.point, it->second.worm));
      }
    }

    glm::ivec3 forward, up;
    if (!IsUnitAxis(worm.forward, &forward))
      return fail(fmt::format("forward {} is not a unit axis vector", Fmt(worm.forward)));
    // The loop below would refuse this too, with k = 1; testing it here gives the plainer message.
    // grid[1] exists because n is at least 2.
    if (grid[0] + forward == grid[1])
      return fail(
          fmt::format("forward {} points back into its own second point", Fmt(worm.forward)));
    if (!IsUnitAxis(worm.up, &up))
      return fail(fmt::format("up {} is not a unit axis vector", Fmt(worm.up)));
    if (forward.x * up.x + forward.y * up.y + forward.z * up.z != 0)
      return fail(
          fmt::format("up {} is not perpendicular to forward {}", Fmt(worm.up), Fmt(worm.forward)));
    // Looks only at the worm's own body, which would block it for good. With forward (0, 0, 1), a
    // point at d = (0, 0, 3) gives k = 3 and equals forward * 3, so it blocks; (1, 0, 3) also
    // gives k = 3 but lies beside the ray.
    for (size_t i = 1; i < n; ++i) {
      const glm::ivec3 d = grid[i] - grid[0];
      // Ahead of the head means d = k * forward with k > 0.
      const int k = d.x * forward.x + d.y * forward.y + d.z * forward.z;
      if (k > 0 && d == forward * k)
        return fail(fmt::format(
            "its way out is blocked by its own body (point {} lies ahead of the head)", i));
    }
  }
  return {};
}

}  // namespace game
