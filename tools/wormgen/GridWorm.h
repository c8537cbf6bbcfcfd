#pragma once
// A generated worm: its cells' grid positions from the head to the tail.
#include <glm/vec3.hpp>
#include <vector>

namespace wormgen {

struct GridWorm {
  std::vector<glm::ivec3> Cells;

  const glm::ivec3& Head() const { return Cells.front(); }
  const glm::ivec3& Tail() const { return Cells.back(); }
  // The way the head points: the head minus the cell behind it.
  glm::ivec3 Direction() const { return Cells[0] - Cells[1]; }

  bool operator==(const GridWorm&) const = default;
};

}  // namespace wormgen
