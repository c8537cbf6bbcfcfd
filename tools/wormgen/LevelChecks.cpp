/*
 * Wraps the two release checks in one common outcome for the caller to run in turn. Each wrapper
 * formats its figures before it looks at the verdict, so that a level with stuck worms shows them
 * too, along with the indices of those worms.
 */
#include "tools/wormgen/LevelChecks.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "tools/wormgen/GridReleaseCheck.h"
#include "tools/wormgen/SphereReleaseCheck.h"

namespace wormgen {
namespace {

LevelCheckOutcome GridModel(const game::LevelFile& level) {
  const GridReleaseReport r = CheckGridRelease(level);
  const std::string details =
      fmt::format("{} worms, {} free at start, depth {}", r.wormCount, r.freeAtStart, r.rounds);
  if (r.Ok()) return {true, "ok", details};
  return {false,
          fmt::format("{} of {} worms cannot be released: {}", r.unreleasable.size(), r.wormCount,
                      fmt::join(r.unreleasable, ", ")),
          details};
}

LevelCheckOutcome Spheres(const game::LevelFile& level) {
  const SphereReleaseReport r = CheckSphereRelease(level);
  // An error decides the outcome before the figures or Ok() are looked at, and its text becomes
  // the message with empty details.
  if (!r.error.empty()) return {false, r.error, ""};
  const std::string details =
      fmt::format("{} worms, {} free at start, {} rays", r.wormCount, r.freeAtStart, r.rays);
  if (r.Ok()) return {true, "ok", details};
  return {false,
          fmt::format("{} of {} worms can never leave: {}", r.unreleasable.size(), r.wormCount,
                      fmt::join(r.unreleasable, ", ")),
          details};
}

}  // namespace

std::vector<LevelCheck> DefaultLevelChecks() {
  return {{"grid model", GridModel}, {"spheres", Spheres}};
}

}  // namespace wormgen
