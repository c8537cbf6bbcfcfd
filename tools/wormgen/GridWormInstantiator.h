#pragma once
// Turns generated worms into a level: worm i's points are its cells' world
// positions (grid position - centre offset), head first; forward is the head's
// direction and up the face direction nearest to the head's position.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "game/puzzle/LevelFile.h"
#include "tools/wormgen/GridWorm.h"

namespace wormgen {

class GridWormInstantiator {
 public:
  // The face direction nearest to a position: the axis whose component is
  // strictly the largest in size, x before y, and z when neither x nor y is;
  // signed like that component (+ for zero).
  static glm::ivec3 NearestFaceAxis(const glm::vec3& worldPos);
  // The head's up: the nearest face direction, unless that is parallel to the
  // head direction (a head pointing straight out of its face), where it would
  // leave the head's rotation undefined; then the nearest face direction among
  // the two other axes is taken, by the same rule.
  static glm::ivec3 HeadUp(const glm::vec3& worldPos, const glm::ivec3& direction);

  static game::LevelFileWorm InstantiateWorm(const GridWorm& worm, const glm::vec3& centerOffset);
  static game::LevelFile BuildLevel(const std::vector<GridWorm>& worms,
                                    const glm::vec3& centerOffset, std::string name);
};

}  // namespace wormgen
