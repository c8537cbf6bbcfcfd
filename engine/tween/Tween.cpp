/*
 * Turns handle calls into TweenManager calls that carry the slot index and generation. Live first
 * makes sure the manager still exists, then the manager checks that the generation still matches
 * the slot. Setters return the handle whether or not anything was set, so chains work on a dead
 * tween, while queries fall back to false or zero.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenManager.h"

namespace engine {

// Vouches for the manager, not for the tween. IsLive compares addresses without following the
// pointer, so a handle that outlived its manager can be asked. Generation 0 marks an empty handle
// and skips the list walk.
template <class Self>
TweenManager* TweenHandle<Self>::Live() const {
  return gen_ != 0 && TweenManager::IsLive(manager_) ? manager_ : nullptr;
}

template <class Self>
Self& TweenHandle<Self>::SetDelay(float seconds) {
  if (auto* m = Live()) m->SetDelay(index_, gen_, seconds);
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetLoops(int loops, LoopType type) {
  if (auto* m = Live()) m->SetLoops(index_, gen_, loops, type);
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetUpdate(bool unscaledTime) {
  if (auto* m = Live()) m->SetUnscaled(index_, gen_, unscaledTime);
  return self();
}

template <class Self>
Self& TweenHandle<Self>::SetAutoKill(bool autoKill) {
  if (auto* m = Live()) m->SetAutoKill(index_, gen_, autoKill);
  return self();
}

// The callback is moved on only when a manager is there; otherwise it is dropped with the
// argument. The other callback setters work alike and differ in the kind they pass, which selects
// both the stored function and its flag bit.
template <class Self>
Self& TweenHandle<Self>::OnStart(TweenCallback fn) {
  if (auto* m = Live())
    m->SetCallback(index_, gen_, TweenManager::CallbackKind::Start, std::move(fn));
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnUpdate(TweenCallback fn) {
  if (auto* m = Live())
    m->SetCallback(index_, gen_, TweenManager::CallbackKind::Update, std::move(fn));
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnStepComplete(TweenCallback fn) {
  if (auto* m = Live())
    m->SetCallback(index_, gen_, TweenManager::CallbackKind::StepComplete, std::move(fn));
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnComplete(TweenCallback fn) {
  if (auto* m = Live())
    m->SetCallback(index_, gen_, TweenManager::CallbackKind::Complete, std::move(fn));
  return self();
}

template <class Self>
Self& TweenHandle<Self>::OnKill(TweenCallback fn) {
  if (auto* m = Live())
    m->SetCallback(index_, gen_, TweenManager::CallbackKind::Kill, std::move(fn));
  return self();
}

template <class Self>
void TweenHandle<Self>::Pause() {
  if (auto* m = Live()) m->Pause(index_, gen_);
}

template <class Self>
void TweenHandle<Self>::Play() {
  if (auto* m = Live()) m->Play(index_, gen_);
}

template <class Self>
void TweenHandle<Self>::Restart() {
  if (auto* m = Live()) m->Restart(index_, gen_);
}

template <class Self>
void TweenHandle<Self>::Complete() {
  if (auto* m = Live()) m->Complete(index_, gen_);
}

// The handle itself is not cleared. Killing gives the slot a new generation, so this handle and
// all its copies stop matching at once.
template <class Self>
void TweenHandle<Self>::Kill(bool complete) {
  if (auto* m = Live()) m->Kill(index_, gen_, complete);
}

template <class Self>
void TweenHandle<Self>::Goto(float position) {
  if (auto* m = Live()) m->Goto(index_, gen_, position);
}

// Resolve gives null when the slot was freed or reused, because its generation has changed by
// then.
template <class Self>
bool TweenHandle<Self>::IsActive() const {
  auto* m = Live();
  return m && m->Resolve(index_, gen_) != nullptr;
}

template <class Self>
bool TweenHandle<Self>::IsPlaying() const {
  auto* m = Live();
  return m && m->IsPlaying(index_, gen_);
}

template <class Self>
bool TweenHandle<Self>::IsComplete() const {
  auto* m = Live();
  return m && m->IsComplete(index_, gen_);
}

template <class Self>
float TweenHandle<Self>::Elapsed(bool includeLoops) const {
  auto* m = Live();
  return m ? m->Elapsed(index_, gen_, includeLoops) : 0.0f;
}

// A dead handle reports 0, which is also what a live tween of zero length reports.
template <class Self>
float TweenHandle<Self>::Duration(bool includeLoops) const {
  auto* m = Live();
  return m ? m->Duration(index_, gen_, includeLoops) : 0.0f;
}

template <class Self>
float TweenHandle<Self>::Delay() const {
  auto* m = Live();
  return m ? m->Delay(index_, gen_) : 0.0f;
}

// Zero can mean a dead handle as well as a first loop still in progress.
template <class Self>
int TweenHandle<Self>::CompletedLoops() const {
  auto* m = Live();
  return m ? m->CompletedLoops(index_, gen_) : 0;
}

// The member bodies live in this source file, and the header declares these instantiations extern.
// Another handle type built on TweenHandle needs its own line here, or its calls will not link.
template class TweenHandle<Tween>;
template class TweenHandle<Sequence>;

Tween& Tween::SetEase(Ease ease, float overshoot) {
  if (auto* m = Live()) m->SetEase(index_, gen_, ease, overshoot);
  return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
  if (auto* m = Live()) m->SetEaseCurve(index_, gen_, curve);
  return *this;
}

Tween& Tween::SetRelative(bool relative) {
  if (auto* m = Live()) m->SetRelative(index_, gen_, relative);
  return *this;
}

// Packs the value into the common vec4 form together with a type tag. The manager compares the tag
// with the tween's own type, so a vec3 start for a float tween is refused rather than misread.
template <class T>
Tween& Tween::SetFromValue(const T& v) {
  if (auto* m = Live())
    m->SetFrom(index_, gen_, detail::TweenValue<T>::kType, detail::TweenValue<T>::Pack(v));
  return *this;
}

Tween& Tween::From(float v) {
  return SetFromValue(v);
}
Tween& Tween::From(const glm::vec2& v) {
  return SetFromValue(v);
}
Tween& Tween::From(const glm::vec3& v) {
  return SetFromValue(v);
}
Tween& Tween::From(const glm::vec4& v) {
  return SetFromValue(v);
}
Tween& Tween::From(const glm::quat& v) {
  return SetFromValue(v);
}

}  // namespace engine
