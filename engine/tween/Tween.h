#pragma once
// Handles to tweens run by the TweenManager. A handle is a small value
// (manager, slot, generation): copying it is free, and once its tween is
// gone (completed, killed, or its owner destroyed) every call on it is a
// harmless no-op and IsActive() is false.
//
//   Tweens::Move(t, {0, 2, 0}, 0.4f).SetEase(Ease::OutBack).OnComplete([] { ... });
//
// Options are meant to be set in the creating expression: a tween starts
// playing at once and first moves in the next frame's tween stage, when it
// also reads its start value (after its delay).
#include <cstdint>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/tween/Ease.h"

namespace engine {

class AnimationCurve;
class TweenManager;
class Tween;
class Sequence;

enum class LoopType : uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // every other loop runs backwards
  Incremental,  // each loop carries on from where the last one ended
};

using TweenCallback = std::function<void()>;

template <class Self>
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(TweenManager* manager, uint32_t index, uint32_t gen)
      : manager_(manager), index_(index), gen_(gen) {}

  Self& SetDelay(float seconds);
  // `loops` = -1 repeats forever (not allowed inside a sequence).
  Self& SetLoops(int loops, LoopType type = LoopType::Restart);
  // true: real time, unaffected by the time scale; false (default): game time.
  Self& SetUpdate(bool unscaledTime);
  // false keeps the tween (paused at its end) after it completes, for Restart().
  Self& SetAutoKill(bool autoKill);

  Self& OnStart(TweenCallback fn);         // once, when it first moves (after its delay)
  Self& OnUpdate(TweenCallback fn);        // after every update that moved it
  Self& OnStepComplete(TweenCallback fn);  // at the end of every loop
  Self& OnComplete(TweenCallback fn);      // once, at the end of the last loop
  Self& OnKill(TweenCallback fn);          // once, whenever and however it goes

  void Pause();
  void Play();
  // Back to the start (delay included) and playing; start values are kept.
  void Restart();
  // Jumps to the end (of the current loop for endless ones) and completes.
  void Complete();
  void Kill(bool complete = false);
  // Moves the play head to `position` seconds after the delay, at once.
  void Goto(float position);

  bool IsActive() const;
  bool IsPlaying() const;
  bool IsComplete() const;
  // Seconds played, delay excluded.
  float Elapsed(bool includeLoops = true) const;
  // Seconds of play, delay excluded; infinite for endless loops.
  float Duration(bool includeLoops = true) const;
  float Delay() const;
  int CompletedLoops() const;

  TweenManager* manager() const { return manager_; }
  uint32_t index() const { return index_; }
  uint32_t generation() const { return gen_; }
  friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
    return a.manager_ == b.manager_ && a.index_ == b.index_ && a.gen_ == b.gen_;
  }

 protected:
  TweenManager* Live() const;
  Self& self() { return static_cast<Self&>(*this); }

  TweenManager* manager_ = nullptr;
  uint32_t index_ = 0;
  uint32_t gen_ = 0;
};

class Tween : public TweenHandle<Tween> {
 public:
  using TweenHandle::TweenHandle;

  // The default ease is OutQuad.
  Tween& SetEase(Ease ease, float overshoot = kDefaultOvershoot);
  // The curve maps progress 0..1 (its time) to progress (its value).
  Tween& SetEase(const AnimationCurve& curve);
  // The end value is an offset from the start value (for rotations: start * end).
  Tween& SetRelative(bool relative = true);
  // An explicit start value instead of reading it when the tween starts. The
  // type must match the tweened value.
  Tween& From(float v);
  Tween& From(const glm::vec2& v);
  Tween& From(const glm::vec3& v);
  Tween& From(const glm::vec4& v);
  Tween& From(const glm::quat& v);

 private:
  template <class T>
  Tween& SetFromValue(const T& v);
};

extern template class TweenHandle<Tween>;
extern template class TweenHandle<Sequence>;

}  // namespace engine
