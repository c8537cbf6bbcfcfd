/*
 * Samples a solid at whole-number points, searches for the scale that brings the voxel count
 * nearest a target, and prints a shape as JSON text. Voxelize does the sampling and applies the
 * size limits; VoxelizeToCount calls it on scaled copies of the same solid and keeps the best
 * success. The search tells an empty result from other failures by the error text, so that text
 * must stay the same in both places.
 */
#include "tools/shapes/Voxelizer.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/common.hpp>

namespace wormshape {
namespace {

constexpr long long kMaxSamples = 1LL << 26;

}  // namespace

engine::Result<VoxelShape> Voxelizer::Voxelize(const Solid& solid) {
  using R = engine::Result<VoxelShape>;
  // One extra layer is sampled on each side of the bounds: -2 to 2 becomes -3 to 3, a span of 7
  // and 343 samples for a cube.
  const glm::vec3 lo = glm::floor(solid.bounds.min) - 1.0f;
  const glm::vec3 hi = glm::ceil(solid.bounds.max) + 1.0f;
  const glm::vec3 span = hi - lo + 1.0f;
  // Written as a negated comparison so that a NaN span is refused as well, before the bounds are
  // converted to int.
  if (!(span.x * span.y * span.z <= float(kMaxSamples)))
    return R::Failure(fmt::format("the solid is too large ({} x {} x {} voxels around it)", span.x,
                                  span.y, span.z));
  VoxelShape shape;
  glm::ivec3 mn(INT32_MAX), mx(INT32_MIN);
  for (int x = int(lo.x); x <= int(hi.x); ++x)
    for (int y = int(lo.y); y <= int(hi.y); ++y)
      for (int z = int(lo.z); z <= int(hi.z); ++z) {
        if (!solid.contains(glm::vec3(x, y, z))) continue;
        shape.voxels.push_back({x, y, z});
        mn = glm::min(mn, glm::ivec3(x, y, z));
        mx = glm::max(mx, glm::ivec3(x, y, z));
      }
  if (shape.voxels.empty()) return R::Failure("the solid holds no voxel centre");
  for (glm::ivec3& v : shape.voxels) v -= mn;
  // The extent is the largest coordinate, one less than the number of voxels: a run from -2 to 1
  // becomes 0 to 3, with extent 3 and 4 voxels.
  shape.extent = mx - mn;
  if (shape.extent.x > MAX_EXTENT || shape.extent.y > MAX_EXTENT || shape.extent.z > MAX_EXTENT)
    return R::Failure(fmt::format("the shape is {} x {} x {} voxels; at most {} per side",
                                  shape.extent.x + 1, shape.extent.y + 1, shape.extent.z + 1,
                                  MAX_EXTENT + 1));
  return R::Success(std::move(shape));
}

engine::Result<VoxelShape> Voxelizer::VoxelizeToCount(const Solid& solid, int target) {
  using R = engine::Result<VoxelShape>;
  if (target < 1) return R::Failure("the voxel count to fit must be at least 1");
  auto at = [&](double k) { return Voxelize(Scale(solid, glm::vec3(static_cast<float>(k)))); };
  double bestK = 1.0;
  long long bestMiss = -1;
  engine::Result<VoxelShape> best = R::Failure("no scale fits");
  auto consider = [&](double k, const engine::Result<VoxelShape>& r) {
    if (!r) return;
    const long long miss = std::llabs(static_cast<long long>(r.value.voxels.size()) - target);
    // A negative bestMiss means nothing has succeeded yet. For a target of 10, counts of 8 and 12
    // both miss by 2, and the smaller scale is kept.
    if (bestMiss < 0 || miss < bestMiss || (miss == bestMiss && k < bestK)) {
      bestMiss = miss;
      bestK = k;
      best = r;
    }
  };
  auto count = [](const engine::Result<VoxelShape>& v) {
    return v ? static_cast<long long>(v.value.voxels.size()) : 0LL;
  };
  // Bracket the target between a scale that gives too few voxels and one that
  // gives enough, then halve the bracket (counts grow with the scale, in steps).
  double lo = 1.0, hi = 1.0;
  engine::Result<VoxelShape> r = at(1.0);
  consider(1.0, r);
  if (count(r) < target) {
    for (int i = 0; i < 40 && count(r) < target; ++i) {
      lo = hi;
      hi *= 1.5;
      r = at(hi);
      consider(hi, r);
      // An empty result may fill up at a larger scale, but other failures would not go away by
      // growing, so the search stops here.
      if (!r && r.error != "the solid holds no voxel centre") return best;
    }
  } else {
    for (int i = 0; i < 40 && count(r) >= target; ++i) {
      hi = lo;
      lo /= 1.5;
      r = at(lo);
      consider(lo, r);
    }
  }
  for (int i = 0; i < 60 && hi / lo > 1.00001; ++i) {
    // The geometric mean halves the ratio between the ends: a bracket of 1.5 reaches the 1.00001
    // limit after 16 steps.
    const double mid = std::sqrt(lo * hi);
    r = at(mid);
    consider(mid, r);
    if (count(r) < target) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return best;
}

std::string Voxelizer::ShapeText(const VoxelShape& shape) {
  std::string out = fmt::format(
      "{{\n  \"dimension\": [{{\"width\": {}, \"height\": {}, \"depth\": {}}}],\n  \"voxels\": [",
      shape.extent.x, shape.extent.y, shape.extent.z);
  constexpr size_t kPerLine = 6;
  for (size_t i = 0; i < shape.voxels.size(); ++i) {
    const glm::ivec3& v = shape.voxels[i];
    out += i == 0 ? "\n    " : (i % kPerLine == 0 ? ",\n    " : ", ");
    out += fmt::format("{{\"x\": {}, \"y\": {}, \"z\": {}}}", v.x, v.y, v.z);
  }
  out += "\n  ]\n}\n";
  return out;
}

}  // namespace wormshape
