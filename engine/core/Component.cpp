/*
 * Forwards a component's lookups to its game object, and its enabled state and routines to the
 * current engine. The delayed calls wrap a callback in a small coroutine and go through
 * StartRoutine, so they meet the same checks as other routines. The transform and name accessors
 * need an owning object to be set.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return go_->transform();
}
const std::string& Component::name() const {
  return go_->name();
}
const std::string& Component::typeName() const {
  static const std::string unknown = "Component";
  return type_ ? type_->name() : unknown;
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // Without an object, or during destruction, only the flag changes.
  if (go_ && !destroying_) Engine::Current().world().RefreshComponent(*this);
}

// An empty routine is ignored silently, while an inactive or dying host logs an error. The
// component's own enabled flag is not consulted.
RoutineId Component::StartRoutine(Routine routine) {
  if (!routine.valid()) return {};
  if (destroying_ || !go_ || !go_->activeInHierarchy()) {
    log::Error(
        "Routine '{}' couldn't be started because the game object '{}' is inactive or destroyed.",
        typeName(), go_ ? go_->name() : std::string("?"));
    return {};
  }
  return Engine::Current().routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineId& id) {
  if (id) Engine::Current().routines().Stop(id);
  id = {};
}

void Component::StopAllRoutines() {
  // Does nothing when no engine exists, so it can be called late in teardown.
  if (auto* e = Engine::TryCurrent()) e->routines().StopAllOf(this);
}

bool Component::IsRoutineRunning(RoutineId id) const {
  return id && Engine::Current().routines().IsRunning(id);
}

namespace {
// The parameters are taken by value so that they live in the coroutine's frame; references could
// dangle once the caller returns.
Routine AfterScaled(float seconds, std::function<void()> fn) {
  co_await Seconds{seconds};
  fn();
}
Routine AfterRealTime(float seconds, std::function<void()> fn) {
  co_await RealSeconds{seconds};
  fn();
}
Routine AfterFrameCount(int frames, std::function<void()> fn) {
  for (int i = 0; i < frames; ++i) co_await NextFrame{};
  fn();
}
}  // namespace

RoutineId Component::After(float seconds, std::function<void()> fn) {
  return StartRoutine(AfterScaled(seconds, std::move(fn)));
}
RoutineId Component::AfterReal(float seconds, std::function<void()> fn) {
  return StartRoutine(AfterRealTime(seconds, std::move(fn)));
}
RoutineId Component::AfterFrames(int frames, std::function<void()> fn) {
  // Runs even on an inactive object, since StartRoutine and its checks are bypassed.
  if (frames <= 0) {
    fn();
    return {};
  }
  return StartRoutine(AfterFrameCount(frames, std::move(fn)));
}

void Component::Own(Subscription s) {
  if (s.Active()) owned_.push_back(std::move(s));
}

}  // namespace engine
