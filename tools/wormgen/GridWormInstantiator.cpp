/*
 * Converts grid worms to level worms, keeping worm order and cell order. BuildLevel hands each
 * worm to InstantiateWorm, which shifts the cells by the centre offset and then asks HeadUp for an
 * up vector from the shifted head, so the offset decides which face counts as nearest.
 */
#include "tools/wormgen/GridWormInstantiator.h"

#include <cmath>

namespace wormgen {
namespace {

glm::ivec3 AxisVector(int axis, float component) {
  glm::ivec3 v(0);
  v[axis] = component >= 0.0f ? 1 : -1;
  return v;
}

}  // namespace

glm::ivec3 GridWormInstantiator::NearestFaceAxis(const glm::vec3& p) {
  // Comparing the raw components picks the same axis as comparing the
  // normalised ones.
  const float ax = std::abs(p.x), ay = std::abs(p.y), az = std::abs(p.z);
  // Both comparisons are strict, so a tie for the largest goes to z: (2, 2, 1) gives +z.
  if (ax > ay && ax > az) return AxisVector(0, p.x);
  if (ay > ax && ay > az) return AxisVector(1, p.y);
  return AxisVector(2, p.z);
}

glm::ivec3 GridWormInstantiator::HeadUp(const glm::vec3& worldPos, const glm::ivec3& direction) {
  const glm::ivec3 u0 = NearestFaceAxis(worldPos);
  if (u0 != direction && u0 != -direction) return u0;
  const int along = direction.x != 0 ? 0 : (direction.y != 0 ? 1 : 2);
  const int a = along == 0 ? 1 : 0;
  const int b = along == 2 ? 1 : 2;
  // For direction +x and head (3, 1, -2), a is y and b is z; 2 beats 1, so up is -z. A tie takes
  // b.
  const int pick = std::abs(worldPos[a]) > std::abs(worldPos[b]) ? a : b;
  return AxisVector(pick, worldPos[pick]);
}

game::LevelFileWorm GridWormInstantiator::InstantiateWorm(const GridWorm& worm,
                                                          const glm::vec3& centerOffset) {
  game::LevelFileWorm out;
  out.points.reserve(worm.Cells.size());
  for (const glm::ivec3& c : worm.Cells) out.points.push_back(glm::vec3(c) - centerOffset);
  // Direction reads the first two cells, so the worm needs at least two.
  const glm::ivec3 d = worm.Direction();
  out.forward = glm::vec3(d);
  out.up = glm::vec3(HeadUp(out.points.front(), d));
  return out;
}

game::LevelFile GridWormInstantiator::BuildLevel(const std::vector<GridWorm>& worms,
                                                 const glm::vec3& centerOffset, std::string name) {
  game::LevelFile level;
  level.name = std::move(name);
  level.worms.reserve(worms.size());
  for (const GridWorm& w : worms) level.worms.push_back(InstantiateWorm(w, centerOffset));
  return level;
}

}  // namespace wormgen
