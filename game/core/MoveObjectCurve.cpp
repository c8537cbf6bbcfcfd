/*
 * Reads where the object is now, passes that as the start to its MoveObject and returns at once;
 * the motion and the callback come later, from that component's Update. The world, local and
 * anchored moves differ in which position they read and which start method they call. An object
 * keeps a single mover, so a call made during a move replaces its path, timer and callback, and
 * the replaced callback is not run.
 */
#include "game/core/MoveObjectCurve.h"

#include "engine/core/GameObject.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MoveObject.h"

namespace game {
namespace {

// Reuses the component left by an earlier move, including the curve it may still hold.
MoveObject& MoverOf(engine::GameObject& go) {
  if (MoveObject* m = go.GetComponent<MoveObject>()) return *m;
  return *go.AddComponent<MoveObject>();
}

}  // namespace

void MoveObjectCurve::MoveSceneObject(engine::Transform& transform, const glm::vec3& targetPos,
                                      float centerOffset, float duration,
                                      std::function<void()> callback) {
  MoverOf(transform.gameObject())
      .StartMove(transform.position(), targetPos, centerOffset, duration, std::move(callback));
}

void MoveObjectCurve::LocalMoveSceneObject(engine::Transform& transform, const glm::vec3& targetPos,
                                           float centerOffset, float duration,
                                           const engine::AnimationCurve& curve,
                                           std::function<void()> callback) {
  MoverOf(transform.gameObject())
      .StartLocalMove(transform.localPosition(), targetPos, centerOffset, duration, curve,
                      std::move(callback));
}

void MoveObjectCurve::AnchorMoveSceneObject(engine::ui::RectTransform& rectTransform,
                                            const glm::vec3& targetPos, float centerOffset,
                                            float duration, std::function<void()> callback) {
  const glm::vec2 a = rectTransform.anchoredPosition();
  MoveObject& mover = MoverOf(rectTransform.gameObject());
  // MoveObject::Awake normally fills this reference; when it is still empty it is set here, since
  // Update skips the anchored write without it.
  if (!mover.targetRt) mover.targetRt = &rectTransform;
  mover.StartAnchorMove({a.x, a.y, 0.0f}, targetPos, centerOffset, duration, std::move(callback));
}

void MoveObjectCurve::MoveObjectWithEase(engine::Transform& /*transform*/,
                                         const glm::vec3& /*targetPos*/, engine::Ease /*ease*/,
                                         std::function<void()> /*callback*/) {}

}  // namespace game
