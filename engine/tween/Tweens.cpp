#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenManager.h"

namespace engine {

using detail::MakeTarget;

namespace {
// Queries never install a manager.
TweenManager* Existing() {
  Engine* e = Engine::TryCurrent();
  return e ? e->GetModule<TweenManager>() : nullptr;
}
}  // namespace

TweenManager* Tweens::Manager() {
  Engine* e = Engine::TryCurrent();
  if (!e) return nullptr;
  if (auto* m = e->GetModule<TweenManager>()) return m;
  return &e->AddModule<TweenManager>();
}

Tween Tweens::Create(const detail::TweenTarget& target, const glm::vec4& end, float duration,
                     const Object* owner, float param) {
  TweenManager* m = Manager();
  if (!m) {
    log::Error("Tweens: no engine is running; the tween is not made");
    detail::DeferredDelete d = target.ops->detach(target.fn);
    if (d.ptr) d.del(d.ptr);
    return {};
  }
  return m->Create(target, end, duration, owner, param);
}

Tween Tweens::To(float& target, float end, float duration, const Object* owner) {
  float* p = &target;
  return To([p] { return *p; }, [p](float v) { *p = v; }, end, duration, owner);
}

namespace {

// Single-axis tweens of a vec3 property: get/set one component, keep the others.
template <int Axis, glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
detail::TweenTarget AxisTarget(Transform* t) {
  return MakeTarget<float>([t] { return (t->*Get)()[Axis]; },
                           [t](float v) {
                             glm::vec3 p = (t->*Get)();
                             p[Axis] = v;
                             (t->*Set)(p);
                           });
}

}  // namespace

Tween Tweens::Move(Transform& t, const glm::vec3& to, float duration) {
  Transform* p = &t;
  return Create(MakeTarget<glm::vec3>([p] { return p->position(); },
                                      [p](const glm::vec3& v) { p->SetPosition(v); }),
                detail::TweenValue<glm::vec3>::Pack(to), duration, &t.gameObject());
}

Tween Tweens::MoveX(Transform& t, float to, float duration) {
  return Create(AxisTarget<0, &Transform::position, &Transform::SetPosition>(&t),
                detail::TweenValue<float>::Pack(to), duration, &t.gameObject());
}
Tween Tweens::MoveY(Transform& t, float to, float duration) {
  return Create(AxisTarget<1, &Transform::position, &Transform::SetPosition>(&t),
                detail::TweenValue<float>::Pack(to), duration, &t.gameObject());
}
Tween Tweens::MoveZ(Transform& t, float to, float duration) {
  return Create(AxisTarget<2, &Transform::position, &Transform::SetPosition>(&t),
                detail::TweenValue<float>::Pack(to), duration, &t.gameObject());
}

Tween Tweens::LocalMove(Transform& t, const glm::vec3& to, float duration) {
  Transform* p = &t;
  return Create(MakeTarget<glm::vec3>([p] { return p->localPosition(); },
                                      [p](const glm::vec3& v) { p->SetLocalPosition(v); }),
                detail::TweenValue<glm::vec3>::Pack(to), duration, &t.gameObject());
}

namespace {
template <int Axis>
detail::TweenTarget LocalAxisTarget(Transform* t) {
  return MakeTarget<float>([t] { return t->localPosition()[Axis]; },
                           [t](float v) {
                             glm::vec3 p = t->localPosition();
                             p[Axis] = v;
                             t->SetLocalPosition(p);
                           });
}
}  // namespace

Tween Tweens::LocalMoveX(Transform& t, float to, float duration) {
  return Create(LocalAxisTarget<0>(&t), detail::TweenValue<float>::Pack(to), duration,
                &t.gameObject());
}
Tween Tweens::LocalMoveY(Transform& t, float to, float duration) {
  return Create(LocalAxisTarget<1>(&t), detail::TweenValue<float>::Pack(to), duration,
                &t.gameObject());
}
Tween Tweens::LocalMoveZ(Transform& t, float to, float duration) {
  return Create(LocalAxisTarget<2>(&t), detail::TweenValue<float>::Pack(to), duration,
                &t.gameObject());
}

Tween Tweens::Rotate(Transform& t, const glm::quat& to, float duration) {
  Transform* p = &t;
  return Create(MakeTarget<glm::quat>([p] { return p->rotation(); },
                                      [p](const glm::quat& q) { p->SetRotation(q); }),
                detail::TweenValue<glm::quat>::Pack(to), duration, &t.gameObject());
}

Tween Tweens::LocalRotate(Transform& t, const glm::quat& to, float duration) {
  Transform* p = &t;
  return Create(MakeTarget<glm::quat>([p] { return p->localRotation(); },
                                      [p](const glm::quat& q) { p->SetLocalRotation(q); }),
                detail::TweenValue<glm::quat>::Pack(to), duration, &t.gameObject());
}

Tween Tweens::Scale(Transform& t, const glm::vec3& to, float duration) {
  Transform* p = &t;
  return Create(MakeTarget<glm::vec3>([p] { return p->localScale(); },
                                      [p](const glm::vec3& v) { p->SetLocalScale(v); }),
                detail::TweenValue<glm::vec3>::Pack(to), duration, &t.gameObject());
}

Tween Tweens::Scale(Transform& t, float uniform, float duration) {
  return Scale(t, glm::vec3(uniform), duration);
}

namespace {
float Vibrato(int vibrato) {
  return static_cast<float>(std::max(vibrato, 1));
}
float Elasticity(float e) {
  return std::clamp(e, 0.0f, 1.0f);
}
}  // namespace

Tween Tweens::PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity) {
  Transform* p = &t;
  return Create(
      MakeTarget<glm::vec3, detail::PunchApplier>(
          [p] { return p->localPosition(); }, [p](const glm::vec3& v) { p->SetLocalPosition(v); }),
      glm::vec4(punch, Elasticity(elasticity)), duration, &t.gameObject(), Vibrato(vibrato));
}

Tween Tweens::PunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                         float elasticity) {
  Transform* p = &t;
  return Create(
      MakeTarget<glm::vec3, detail::PunchApplier>([p] { return p->localScale(); },
                                                  [p](const glm::vec3& v) { p->SetLocalScale(v); }),
      glm::vec4(punch, Elasticity(elasticity)), duration, &t.gameObject(), Vibrato(vibrato));
}

Tween Tweens::PunchRotation(Transform& t, const glm::vec3& punchDegrees, float duration,
                            int vibrato, float elasticity) {
  Transform* p = &t;
  return Create(
      MakeTarget<glm::quat, detail::PunchRotationApplier>(
          [p] { return p->localRotation(); }, [p](const glm::quat& q) { p->SetLocalRotation(q); }),
      glm::vec4(punchDegrees, Elasticity(elasticity)), duration, &t.gameObject(), Vibrato(vibrato));
}

Tween Tweens::ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato) {
  TweenManager* m = Manager();
  uint32_t seed = m ? m->NextShakeSeed() : 0x5eed;
  float seedBits;
  std::memcpy(&seedBits, &seed, sizeof(seedBits));
  const float segments = std::max(1.0f, std::round(Vibrato(vibrato) * std::max(duration, 0.0f)));
  Transform* p = &t;
  return Create(
      MakeTarget<glm::vec3, detail::ShakeApplier>(
          [p] { return p->localPosition(); }, [p](const glm::vec3& v) { p->SetLocalPosition(v); }),
      glm::vec4(strength, seedBits), duration, &t.gameObject(), segments);
}

Sequence Tweens::NewSequence(const Object* owner) {
  TweenManager* m = Manager();
  if (!m) {
    log::Error("Tweens: no engine is running; the sequence is not made");
    return {};
  }
  return m->CreateSequence(owner);
}

int Tweens::Kill(const Object* owner, bool complete) {
  TweenManager* m = Existing();
  return m ? m->Kill(owner, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenManager* m = Existing();
  return m ? m->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* owner) {
  TweenManager* m = Existing();
  return m && m->IsTweening(owner);
}

size_t Tweens::ActiveCount() {
  TweenManager* m = Existing();
  return m ? m->ActiveCount() : 0;
}

}  // namespace engine
