/*
 * Turns each request into a target (getter, setter and the applier that drives them) and an end
 * value packed into a vec4, then hands both through Create to the engine's TweenManager. Transform
 * tweens capture a raw Transform pointer and name its GameObject as owner, since the pointer is
 * only good while that object lives. Punches, shakes and jumps carry extra numbers in the vec4's w
 * and in param. Creating installs a missing manager; killing and counting only look for one.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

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
    // No tween will take over the callables behind target.fn, so they are detached and freed here.
    // A null ptr means there is nothing to delete.
    detail::DeferredDelete d = target.ops->detach(target.fn);
    if (d.ptr) d.del(d.ptr);
    return {};
  }
  return m->Create(target, end, duration, owner, param);
}

Tween Tweens::To(float& target, float end, float duration, const Object* owner) {
  // Both lambdas keep this address, so the number must neither move nor die while the tween runs.
  float* p = &target;
  return To([p] { return *p; }, [p](float v) { *p = v; }, end, duration, owner);
}

namespace {

// Single-axis tweens of a vec3 property: get/set one component, keep the others.
template <int Axis, glm::vec3 (Transform::*Get)() const, void (Transform::*Set)(const glm::vec3&)>
detail::TweenTarget AxisTarget(Transform* t) {
  // The accessors are template arguments, so the lambdas capture nothing but the Transform
  // pointer.
  return MakeTarget<float>([t] { return (t->*Get)()[Axis]; },
                           [t](float v) {
                             // Reads the position afresh on each write, so MoveX and MoveY can run
                             // together: each replaces its own component and keeps what the other
                             // last wrote. A vector saved at the start would undo the other's
                             // motion.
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
// The same read-modify-write as AxisTarget, on the local position.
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
// At least one oscillation or move: 0 and negative counts become 1.
float Vibrato(int vibrato) {
  return static_cast<float>(std::max(vibrato, 1));
}
float Elasticity(float e) {
  return std::clamp(e, 0.0f, 1.0f);
}
}  // namespace

Tween Tweens::PunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato,
                            float elasticity) {
  // The end vec4 is not a destination here: xyz is the punch offset and w the elasticity, while
  // param carries the vibrato. PunchApplier must unpack them in that layout.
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
  // The property is a quaternion but the punch stays in Euler degrees in xyz, hence an applier of
  // its own.
  Transform* p = &t;
  return Create(
      MakeTarget<glm::quat, detail::PunchRotationApplier>(
          [p] { return p->localRotation(); }, [p](const glm::quat& q) { p->SetLocalRotation(q); }),
      glm::vec4(punchDegrees, Elasticity(elasticity)), duration, &t.gameObject(), Vibrato(vibrato));
}

Tween Tweens::ShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato) {
  // Fetched before Create because the seed comes from the manager. Without one the fallback seed
  // goes unused, as Create then makes no tween.
  TweenManager* m = Manager();
  uint32_t seed = m ? m->NextShakeSeed() : 0x5eed;
  float seedBits;
  // Copies the bits rather than converting, since a float cannot hold every 32-bit integer
  // exactly. The w component is therefore a bit pattern, not a number to calculate with.
  std::memcpy(&seedBits, &seed, sizeof(seedBits));
  // Turns moves per second into a whole number of moves for the entire shake: 10 per second over
  // 0.5 s gives 5. Very short or negative durations still get 1.
  const float segments = std::max(1.0f, std::round(Vibrato(vibrato) * std::max(duration, 0.0f)));
  Transform* p = &t;
  return Create(
      MakeTarget<glm::vec3, detail::ShakeApplier>(
          [p] { return p->localPosition(); }, [p](const glm::vec3& v) { p->SetLocalPosition(v); }),
      glm::vec4(strength, seedBits), duration, &t.gameObject(), segments);
}

Tween Tweens::Jump(Transform& t, const glm::vec3& to, float height, int jumps, float duration) {
  // A NaN or infinite height would spread into the positions written to the transform.
  if (!std::isfinite(height)) {
    log::Error("Tweens::Jump on '{}': the height is not a number; it jumps 0 high",
               t.gameObject().name());
    height = 0.0f;
  }
  Transform* p = &t;
  // Packs the landing point in xyz, the height in w and the jump count, at least 1, in param.
  return Create(MakeTarget<glm::vec3, detail::JumpApplier>(
                    [p] { return p->position(); }, [p](const glm::vec3& v) { p->SetPosition(v); }),
                glm::vec4(to, height), duration, &t.gameObject(),
                static_cast<float>(std::max(jumps, 1)));
}

namespace {

// The curve through the start and the points, sampled once when the tween
// starts, with the distance along it at each sample.
struct PathSetter {
  Transform* t;
  std::vector<glm::vec3> points;
  PathOptions options;
  // Parallel to `distance`: distance[i] is the length travelled from the start to samples[i], so
  // it never decreases.
  std::vector<glm::vec3> samples;
  std::vector<float> distance;
  // The start the samples were computed for; Pose rebuilds when it is given another.
  glm::vec3 builtFrom{0.0f};
  bool built = false;

  void operator()(const glm::vec3&) const {}  // the applier below sets the pose

  void Build(const glm::vec3& start) {
    builtFrom = start;
    built = true;
    std::vector<glm::vec3> k;
    k.reserve(points.size() + 3);
    k.push_back(start);
    k.insert(k.end(), points.begin(), points.end());
    samples.clear();
    distance.clear();
    const size_t n = k.size();
    // Without points the curve is the start alone, so At still has a sample to return.
    if (n < 2) {
      samples.push_back(start);
      distance.push_back(0.0f);
      return;
    }
    // The ends mirrored, so the curve leaves and arrives along the first and last stretches.
    k.insert(k.begin(), 2.0f * k[0] - k[1]);
    // The insert at the front shifted every index by one, so k[n] is now the last real point and
    // k[n - 1] the one before it.
    k.push_back(2.0f * k[n] - k[n - 1]);
    const int res = options.resolution;
    samples.reserve((n - 1) * static_cast<size_t>(res) + 1);
    // Walks the n - 1 stretches between real points, p1 to p2, with p0 and p3 shaping the
    // tangents. A start and two points at resolution 10 give 2 * 10 + 1 = 21 samples.
    for (size_t i = 1; i + 2 < k.size(); ++i) {
      const glm::vec3 &p0 = k[i - 1], &p1 = k[i], &p2 = k[i + 1], &p3 = k[i + 2];
      // u stops short of 1 because the next stretch begins on that same point; a repeat would add
      // a zero-length step.
      for (int j = 0; j < res; ++j) {
        const float u = static_cast<float>(j) / static_cast<float>(res);
        samples.push_back(0.5f * (2.0f * p1 + (p2 - p0) * u +
                                  (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * (u * u) +
                                  (3.0f * p1 - p0 - 3.0f * p2 + p3) * (u * u * u)));
      }
    }
    // The last stretch has no successor to supply its end, so the final point is added exactly.
    samples.push_back(k[n]);
    distance.resize(samples.size());
    distance[0] = 0.0f;
    for (size_t i = 1; i < samples.size(); ++i)
      distance[i] = distance[i - 1] + glm::length(samples[i] - samples[i - 1]);
  }

  // The place `f` (0..1) of the way along the curve.
  glm::vec3 At(float f) const {
    if (f >= 1.0f) return samples.back();
    // Progress is measured in length, not in samples, which keeps the speed even where samples lie
    // unevenly.
    const float d = std::max(f, 0.0f) * distance.back();
    // Finds the first sample beyond d, so d lies between i - 1 and i. With distances 0, 1, 3 and d
    // = 2, i is 2 and w is (2 - 1) / 2 = 0.5.
    const size_t i = static_cast<size_t>(std::upper_bound(distance.begin(), distance.end(), d) -
                                         distance.begin());
    if (i == 0) return samples.front();
    // Reached when no sample lies beyond d, as on a path of zero length where all points coincide.
    if (i >= samples.size()) return samples.back();
    const float span = distance[i] - distance[i - 1];
    const float w = span > 0.0f ? (d - distance[i - 1]) / span : 0.0f;
    return samples[i - 1] + (samples[i] - samples[i - 1]) * w;
  }

  void Pose(const glm::vec3& start, float f) {
    // Sampling waits for the first pose because the start is not known until the tween runs. Later
    // frames reuse the samples as long as the start is unchanged.
    if (!built || builtFrom != start) Build(start);
    const glm::vec3 at = At(f);
    t->SetPosition(at);
    const float ahead = options.lookAhead;
    if (ahead <= 0.0f) return;
    // Looks from front - ahead to front, so the window keeps its width at the end. With ahead 0.1,
    // progress 0.5 compares 0.5 with 0.6, and 0.95 compares 0.9 with 1.0, which leaves a direction
    // even on arrival.
    const float front = std::min(f + ahead, 1.0f);
    const glm::vec3 dir = At(front) - At(std::max(front - ahead, 0.0f));
    // Two places that all but coincide give no direction, so the rotation is left as it was.
    // LookAt gets a point, hence the offset from `at`.
    if (glm::dot(dir, dir) > 1e-12f) t->LookAt(at + dir, options.up);
  }
};

template <class A, class Store>
struct PathApplier {
  // Bypasses the setter's empty call operator and gives Pose the start and the progress directly.
  // The reference matters: Pose stores its samples in the setter.
  static void Apply(const detail::TweenSlot& s, float e) {
    Store::With(s.fn, [&](A& a) { a.set.Pose(glm::vec3(s.from), e); });
  }
};

}  // namespace

Tween Tweens::Path(Transform& t, std::vector<glm::vec3> points, float duration,
                   const PathOptions& options) {
  // The braces follow the field order of PathSetter, so a field added there must be matched here.
  PathSetter setter{&t, std::move(points), options, {}, {}, glm::vec3(0.0f), false};
  if (setter.points.empty())
    log::Error("Tweens::Path on '{}': no points; it stays where it starts", t.gameObject().name());
  // Build divides by the resolution and sizes its buffer from it, so it must be at least 1.
  if (setter.options.resolution < 1) setter.options.resolution = 1;
  const float ahead = setter.options.lookAhead;
  // A fraction of the path: 1.5 becomes 1, while NaN or infinity becomes 0, which turns the
  // look-ahead off.
  setter.options.lookAhead = std::isfinite(ahead) ? std::clamp(ahead, 0.0f, 1.0f) : 0.0f;
  // Must be read before the setter is moved into the target below. PathApplier never uses this end
  // value; the curve comes from the setter's points.
  const glm::vec3 end = setter.points.empty() ? glm::vec3(0.0f) : setter.points.back();
  Transform* p = &t;
  return Create(
      MakeTarget<glm::vec3, PathApplier>([p] { return p->position(); }, std::move(setter)),
      detail::TweenValue<glm::vec3>::Pack(end), duration, &t.gameObject());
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
  // With no manager there can be no tweens, so the answer is 0 and none gets installed.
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
