#pragma once
// Entry points that move an object along a curved path: each adds a
// MoveObject to the object when it has none and starts the move.
#include <cstdint>
#include <functional>
#include <glm/vec3.hpp>

namespace engine {
class Transform;
class AnimationCurve;
enum class Ease : uint8_t;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class MoveObjectCurve {
 public:
  // World position, from the object's current world position.
  static void MoveSceneObject(engine::Transform& transform, const glm::vec3& targetPos,
                              float centerOffset, float duration, std::function<void()> callback);
  // Local position, from the current local position, shaped by `curve`.
  static void LocalMoveSceneObject(engine::Transform& transform, const glm::vec3& targetPos,
                                   float centerOffset, float duration,
                                   const engine::AnimationCurve& curve,
                                   std::function<void()> callback);
  // Anchored interface position, from (anchored x, anchored y, 0).
  static void AnchorMoveSceneObject(engine::ui::RectTransform& rectTransform,
                                    const glm::vec3& targetPos, float centerOffset, float duration,
                                    std::function<void()> callback);
  // Has no behaviour.
  static void MoveObjectWithEase(engine::Transform& transform, const glm::vec3& targetPos,
                                 engine::Ease ease, std::function<void()> callback);
};

}  // namespace game
