/*
 * Checks the index before reading, so a bad one costs a log entry, not an out-of-range access.
 */
#include "game/core/ColorArray.h"

#include "engine/core/Log.h"

namespace game {

glm::vec4 ColorArray::Item(size_t index) const {
  if (index < colors.size()) return colors[index];
  engine::log::Error("ColorArray: colour {} asked of a list of {}", index, colors.size());
  return glm::vec4(0.0f);
}

}  // namespace game
