#pragma once
// Where an object is, in the one space flying interface effects share:
// screen pixels (origin bottom-left) for interface elements, as an overlay
// canvas's world space is, and world units for everything else.
#include <glm/vec3.hpp>

namespace engine {
class Transform;
}

namespace game {

class UIWorldPosition {
 public:
  // The pivot of an interface element on screen; else the world position.
  static glm::vec3 Of(const engine::Transform& t);
  // Moves the element's pivot to `position` (its anchors move to its parent's
  // pivot); a plain object is moved in the world.
  static void Place(engine::Transform& t, const glm::vec3& position);
};

}  // namespace game
