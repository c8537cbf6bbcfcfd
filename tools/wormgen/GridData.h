#pragma once
// Which cells of a box-shaped grid belong to a shape: the generator fills the
// active cells with worms. Cells are indexed x outermost, then y, then z.
#include <cstdint>
#include <glm/vec3.hpp>
#include <vector>

namespace wormgen {

struct GridData {
  glm::ivec3 Bounds{0};
  std::vector<uint8_t> CellsActiveStates;  // 1 = active, one entry per cell

  int Index(int x, int y, int z) const { return (x * Bounds.y + y) * Bounds.z + z; }
  bool Inside(int x, int y, int z) const {
    return x >= 0 && y >= 0 && z >= 0 && x < Bounds.x && y < Bounds.y && z < Bounds.z;
  }
  bool IsActive(int x, int y, int z) const {
    return Inside(x, y, z) && CellsActiveStates[static_cast<size_t>(Index(x, y, z))] != 0;
  }
  int ActiveCount() const;
};

}  // namespace wormgen
