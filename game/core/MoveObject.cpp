/*
 * The start methods share Begin for the path, timer and callback, then raise the flag of the space
 * they move in. While a flag is up, Update turns elapsed time into a point on the arc and writes
 * it there. Begin leaves the curve alone, so one stored by a local move also shapes later world
 * and anchored moves.
 */
#include "game/core/MoveObject.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace game {

void MoveObject::Awake() {
  targetRt = engine::ui::RectTransform::Of(gameObject());
}

void MoveObject::Begin(const glm::vec3& start, const glm::vec3& target, float centerOffset,
                       float moveDuration, std::function<void()> onDone) {
  startPos = start;
  endPos = target;
  duration = moveDuration;
  callBack = std::move(onDone);
  elapsedTime = 0.0f;
  // From (0,0,0) to (0,4,0) with offset 2 this gives (-2,2,0). The arc is only pulled towards that
  // point: at parameter 0.5 it passes (-1,2,0).
  midPos = (start + target) * 0.5f + centerOffset * glm::vec3(-1.0f, 0.0f, 0.0f);
}

void MoveObject::StartMove(const glm::vec3& start, const glm::vec3& target, float centerOffset,
                           float moveDuration, std::function<void()> onDone) {
  Begin(start, target, centerOffset, moveDuration, std::move(onDone));
  isMove = true;
}

void MoveObject::StartLocalMove(const glm::vec3& start, const glm::vec3& target, float centerOffset,
                                float moveDuration, const engine::AnimationCurve& moveCurve,
                                std::function<void()> onDone) {
  Begin(start, target, centerOffset, moveDuration, std::move(onDone));
  curve = moveCurve;
  isLocalMove = true;
}

void MoveObject::StartAnchorMove(const glm::vec3& start, const glm::vec3& target,
                                 float centerOffset, float moveDuration,
                                 std::function<void()> onDone) {
  Begin(start, target, centerOffset, moveDuration, std::move(onDone));
  isAnchorMove = true;
}

void MoveObject::Update() {
  if (!IsMoving()) return;
  elapsedTime += engine::Time::deltaTime();
  // A duration of zero or less counts as finished, so the first Update takes t = 1 without
  // dividing by zero.
  const float t = duration > 0.0f ? std::clamp(elapsedTime / duration, 0.0f, 1.0f) : 1.0f;
  const float a = curve.empty() ? t : curve.Evaluate(t);
  const float b = 1.0f - a;
  const glm::vec3 p = b * b * startPos + 2.0f * a * b * midPos + a * a * endPos;
  if (isMove) transform().SetPosition(p);
  if (isLocalMove) transform().SetLocalPosition(p);
  if (isAnchorMove)
    if (engine::ui::RectTransform* rt = targetRt.get()) rt->SetAnchoredPosition({p.x, p.y});
  if (t >= 1.0f) {
    // Cleared before the callback runs, so the flag of a move it starts survives.
    isMove = isLocalMove = isAnchorMove = false;
    // The callback may start the next move on this object.
    if (callBack) {
      // A copy is called because Begin, reached from inside it, assigns callBack and would destroy
      // the function while it executes.
      auto cb = callBack;
      cb();
    }
  }
}

}  // namespace game
