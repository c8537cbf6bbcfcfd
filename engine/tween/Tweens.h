#pragma once
// The tween façade: creates tweens on the current Engine's TweenManager
// (installing one on first use) and kills them by owner.
//
// Every tween is bound to an owner object and dies, silently but for its
// OnKill, when that owner is destroyed; it never touches its target again.
// Transform tweens are owned by the transform's GameObject.
//
//   Tweens::To([img] { return img->color(); }, [img](const glm::vec4& c) { img->SetColor(c); },
//              glm::vec4(1, 1, 1, 0), 0.3f, img);
//
// Without a current engine every creator returns an inactive handle.
#include <cstddef>
#include <vector>

#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class Object;
class Transform;
class TweenManager;

struct PathOptions {
  // Samples per stretch between two points; the path is travelled at an even
  // speed along them.
  int resolution = 10;
  // Above 0: the object's +z turns towards the place this fraction of the
  // path ahead (along the path's end direction once that is past the end).
  float lookAhead = 0.0f;
  glm::vec3 up{0.0f, 1.0f, 0.0f};
};

class Tweens {
 public:
  // The current engine's manager; null when there is no engine.
  static TweenManager* Manager();

  // Any float, vec2, vec3, vec4 or quat value through a getter (read once,
  // when the tween starts) and a setter. Small trivially copyable callables
  // (lambdas capturing a pointer or two) are stored inside the tween itself.
  template <class G, class S>
  static Tween To(G getter, S setter, const detail::GetterValue<G>& end, float duration,
                  const Object* owner) {
    using T = detail::GetterValue<G>;
    return Create(detail::MakeTarget<T>(std::move(getter), std::move(setter)),
                  detail::TweenValue<T>::Pack(end), duration, owner);
  }
  // A plain number that lives as long as `owner`.
  static Tween To(float& target, float end, float duration, const Object* owner);

  // World position.
  static Tween Move(Transform& t, const glm::vec3& to, float duration);
  static Tween MoveX(Transform& t, float to, float duration);
  static Tween MoveY(Transform& t, float to, float duration);
  static Tween MoveZ(Transform& t, float to, float duration);
  static Tween LocalMove(Transform& t, const glm::vec3& to, float duration);
  static Tween LocalMoveX(Transform& t, float to, float duration);
  static Tween LocalMoveY(Transform& t, float to, float duration);
  static Tween LocalMoveZ(Transform& t, float to, float duration);
  // World and local rotation, along the shortest arc.
  static Tween Rotate(Transform& t, const glm::quat& to, float duration);
  static Tween LocalRotate(Transform& t, const glm::quat& to, float duration);
  // Local scale.
  static Tween Scale(Transform& t, const glm::vec3& to, float duration);
  static Tween Scale(Transform& t, float uniform, float duration);

  // Oscillate around the start value and settle exactly back on it. Position
  // and scale are local; the rotation punch is in Euler degrees about the
  // local rotation.
  static Tween PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                             float elasticity = 1.0f);
  static Tween PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10,
                          float elasticity = 1.0f);
  static Tween PunchRotation(Transform& t, const glm::vec3& punchDegrees, float duration,
                             int vibrato = 10, float elasticity = 1.0f);
  // Random jitter of the local position, `vibrato` moves per second, fading
  // out and ending exactly at the start.
  static Tween ShakePosition(Transform& t, float duration, const glm::vec3& strength,
                             int vibrato = 10);

  // Hops to `to` (world position) in `jumps` arcs rising `height` above the
  // straight line from the start. The ease applies to the progress along
  // that line; the arcs follow time, so each jump takes an equal share.
  static Tween Jump(Transform& t, const glm::vec3& to, float height, int jumps, float duration);
  // From where it starts through `points` (world positions) along a
  // Catmull-Rom curve, ending exactly on the last point.
  static Tween Path(Transform& t, std::vector<glm::vec3> points, float duration,
                    const PathOptions& options = {});

  // `owner` may be null: the sequence then lives until it completes or is killed.
  static Sequence NewSequence(const Object* owner = nullptr);

  // Kills the tweens bound to `owner` (completing them first if asked).
  // Returns how many were found.
  static int Kill(const Object* owner, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* owner);
  static size_t ActiveCount();

 private:
  static Tween Create(const detail::TweenTarget& target, const glm::vec4& end, float duration,
                      const Object* owner, float param = 0.0f);
};

}  // namespace engine
