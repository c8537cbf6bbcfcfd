#pragma once
// A list of colours made as data (a worm colour palette, for one).
#include <cstddef>
#include <glm/vec4.hpp>
#include <vector>

namespace game {

struct ColorArray {
  std::vector<glm::vec4> colors;

  const std::vector<glm::vec4>& Colors() const { return colors; }
  // An index outside the list gives transparent black (and is logged).
  glm::vec4 Item(size_t index) const;
  size_t Length() const { return colors.size(); }
};

}  // namespace game
