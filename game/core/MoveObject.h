#pragma once
// Moves its own object along a quadratic Bézier arc from a start point to a
// target over a duration, shaped by an animation curve, then calls back. The
// arc bows by `centerOffset` towards negative x of the space the move runs in.
#include <functional>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Transform;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class MoveObject : public engine::Component {
 public:
  // Kept for the scene data; nothing reads it.
  engine::Transform* targetTf = nullptr;
  engine::Ref<engine::ui::RectTransform> targetRt;
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  glm::vec3 midPos{0.0f};
  float duration = 0.0f;
  float elapsedTime = 0.0f;
  std::function<void()> callBack;
  // Maps progress 0..1 to the arc parameter. Until a local move stores one,
  // world and anchored moves go straight (progress = parameter).
  engine::AnimationCurve curve;
  bool isLocalMove = false;
  bool isMove = false;
  bool isAnchorMove = false;

  void Awake() override;
  void Update() override;

  void StartMove(const glm::vec3& start, const glm::vec3& target, float centerOffset,
                 float moveDuration, std::function<void()> onDone);
  void StartLocalMove(const glm::vec3& start, const glm::vec3& target, float centerOffset,
                      float moveDuration, const engine::AnimationCurve& moveCurve,
                      std::function<void()> onDone);
  void StartAnchorMove(const glm::vec3& start, const glm::vec3& target, float centerOffset,
                       float moveDuration, std::function<void()> onDone);

  bool IsMoving() const { return isMove || isLocalMove || isAnchorMove; }

 private:
  void Begin(const glm::vec3& start, const glm::vec3& target, float centerOffset,
             float moveDuration, std::function<void()> onDone);
};

}  // namespace game
