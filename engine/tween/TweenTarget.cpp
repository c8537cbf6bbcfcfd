/*
 * Blends a rotation tween's packed endpoints, then stacks on its incremental loops.
 */
#include "engine/tween/TweenTarget.h"

namespace engine::detail {

glm::quat BlendRotation(const TweenSlot& s, float e) {
  const glm::quat a = TweenValue<glm::quat>::Unpack(s.from);
  const glm::quat b = TweenValue<glm::quat>::Unpack(s.to);
  glm::quat q = e == 0.0f ? a : e == 1.0f ? b : glm::slerp(a, b, e);
  if (s.loopK > 0.0f) {
    // Multiplied from the left, so loopK 1 at e 0 gives b.
    const glm::quat turn = b * glm::inverse(a);
    for (int k = static_cast<int>(s.loopK); k > 0; --k) q = turn * q;
    // Repeated products drift from unit length.
    q = glm::normalize(q);
  }
  return q;
}

}  // namespace engine::detail
