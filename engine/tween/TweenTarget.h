#pragma once
// How a tween reaches the value it drives. A getter/setter pair is packed
// into a few bytes of the tween's slot (or on the heap when it is larger), and
// a per-type apply function writes the blended value through it. The built-in
// transform tweens are made the same way, so a tween made with Tweens::To is
// exactly as fast as a built-in one: one indirect call, no std::function.
#include <cstdint>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/tween/Ease.h"
#include "engine/tween/Punch.h"

namespace engine {

struct LifeBlock;

namespace detail {

enum class TweenValueType : uint8_t { Float, Vec2, Vec3, Vec4, Quat, None };

inline constexpr size_t kTweenFnBytes = 16;
inline constexpr uint8_t kCurveEase = 0xFF;
// The slot flag of a loop that runs backwards (yoyo).
inline constexpr uint16_t kTweenReversed = 1 << 5;

struct TweenSlot;
using TweenApplyFn = void (*)(const TweenSlot&, float eased);

// What the manager reads about one tween every frame, kept flat and at two
// cache lines: it walks thousands of these per frame.
struct alignas(64) TweenSlot {
  // The play position (seconds since the tween began, delay included) is
  // loopStart + local; the fast path only moves `local` within 0..duration.
  double loopStart = 0.0;
  double local = 0.0;
  LifeBlock* life = nullptr;
  TweenApplyFn apply = nullptr;
  glm::vec4 from{0.0f};
  glm::vec4 to{0.0f};
  alignas(8) unsigned char fn[kTweenFnBytes] = {};
  float invDuration = 0.0f;
  float loopK = 0.0f;  // loops already added on by an incremental tween
  float overshoot = kDefaultOvershoot;
  float param = 0.0f;     // punch vibrato, shake segments
  float duration = 0.0f;  // one loop
  float delay = 0.0f;
  int32_t loops = 1;  // -1: forever
  int32_t loopIdx = 0;
  uint32_t gen = 0;
  uint16_t flags = 0;
  uint8_t ease = static_cast<uint8_t>(Ease::OutQuad);
  TweenValueType valueType = TweenValueType::None;
  uint8_t loopType = 0;
};
static_assert(sizeof(TweenSlot) == 128, "keep the per-frame tween state at two cache lines");

template <class T>
struct TweenValue;
template <>
struct TweenValue<float> {
  static constexpr TweenValueType kType = TweenValueType::Float;
  static glm::vec4 Pack(float v) { return {v, 0.0f, 0.0f, 0.0f}; }
  static float Unpack(const glm::vec4& v) { return v.x; }
};
template <>
struct TweenValue<glm::vec2> {
  static constexpr TweenValueType kType = TweenValueType::Vec2;
  static glm::vec4 Pack(const glm::vec2& v) { return {v, 0.0f, 0.0f}; }
  static glm::vec2 Unpack(const glm::vec4& v) { return {v.x, v.y}; }
};
template <>
struct TweenValue<glm::vec3> {
  static constexpr TweenValueType kType = TweenValueType::Vec3;
  static glm::vec4 Pack(const glm::vec3& v) { return {v, 0.0f}; }
  static glm::vec3 Unpack(const glm::vec4& v) { return {v.x, v.y, v.z}; }
};
template <>
struct TweenValue<glm::vec4> {
  static constexpr TweenValueType kType = TweenValueType::Vec4;
  static glm::vec4 Pack(const glm::vec4& v) { return v; }
  static glm::vec4 Unpack(const glm::vec4& v) { return v; }
};
template <>
struct TweenValue<glm::quat> {
  static constexpr TweenValueType kType = TweenValueType::Quat;
  static glm::vec4 Pack(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
  static glm::quat Unpack(const glm::vec4& v) { return glm::quat(v.w, v.x, v.y, v.z); }
};

template <class G>
using GetterValue = std::remove_cvref_t<std::invoke_result_t<G&>>;

// Rotations: shortest-path slerp, exact at the ends; incremental loops stack
// the whole turn once per loop.
glm::quat BlendRotation(const TweenSlot& s, float e);

template <class T>
inline T Blend(const TweenSlot& s, float e) {
  if constexpr (std::is_same_v<T, glm::quat>) {
    return BlendRotation(s, e);
  } else {
    // a*(1-t) + b*t lands exactly on both ends.
    float t = s.loopK + e;
    return TweenValue<T>::Unpack(s.from) * (1.0f - t) + TweenValue<T>::Unpack(s.to) * t;
  }
}

template <class T, class G, class S>
struct Access {
  using Value = T;
  G get;
  S set;
};

template <class A>
inline constexpr bool kFitsInline =
    sizeof(A) <= kTweenFnBytes &&
    alignof(A) <= 8 && std::is_trivially_copyable_v<A>&& std::is_trivially_destructible_v<A>;

// Storage freed after the manager has finished the pass that killed its tween.
struct DeferredDelete {
  void* ptr = nullptr;
  void (*del)(void*) = nullptr;
};

template <class A>
struct InlineStore {
  static void Put(unsigned char* fn, A&& a) { std::memcpy(fn, &a, sizeof(A)); }
  // Called on a copy: the slot may be reused while a setter runs.
  template <class F>
  static void With(const unsigned char* fn, F&& f) {
    alignas(A) unsigned char copy[sizeof(A)];
    std::memcpy(copy, fn, sizeof(A));
    f(*std::launder(reinterpret_cast<A*>(copy)));
  }
  static DeferredDelete Detach(const unsigned char*) { return {}; }
};

template <class A>
struct HeapStore {
  static void Put(unsigned char* fn, A&& a) {
    A* p = new A(std::move(a));
    std::memcpy(fn, &p, sizeof(p));
  }
  template <class F>
  static void With(const unsigned char* fn, F&& f) {
    A* p;
    std::memcpy(&p, fn, sizeof(p));
    f(*p);
  }
  static DeferredDelete Detach(const unsigned char* fn) {
    A* p;
    std::memcpy(&p, fn, sizeof(p));
    return {p, [](void* q) { delete static_cast<A*>(q); }};
  }
};

template <class A>
using StoreFor = std::conditional_t<kFitsInline<A>, InlineStore<A>, HeapStore<A>>;

struct TweenOps {
  void (*capture)(TweenSlot&);  // start value from the getter
  DeferredDelete (*detach)(const unsigned char* fn);
};

template <class A, class Store>
struct OpsFor {
  static void Capture(TweenSlot& s) {
    using T = typename A::Value;
    Store::With(s.fn, [&](A& a) { s.from = TweenValue<T>::Pack(T(a.get())); });
  }
  static constexpr TweenOps kOps{&Capture, &Store::Detach};
};

// Appliers: how the eased progress becomes a value.
template <class A, class Store>
struct BlendApplier {
  static void Apply(const TweenSlot& s, float e) {
    using T = typename A::Value;
    const T v = Blend<T>(s, e);
    Store::With(s.fn, [&](A& a) { a.set(v); });
  }
};

// from = start, to.xyz = punch, to.w = elasticity, param = vibrato.
template <class A, class Store>
struct PunchApplier {
  static void Apply(const TweenSlot& s, float e) {
    const float f = PunchFactor(e, s.param, s.to.w);
    const glm::vec3 v = glm::vec3(s.from) + glm::vec3(s.to) * f;
    Store::With(s.fn, [&](A& a) { a.set(v); });
  }
};

// Punch of a rotation by Euler angles in degrees, around the start rotation.
template <class A, class Store>
struct PunchRotationApplier {
  static void Apply(const TweenSlot& s, float e) {
    const float f = PunchFactor(e, s.param, s.to.w);
    const glm::quat start = TweenValue<glm::quat>::Unpack(s.from);
    const glm::quat q = f == 0.0f ? start : start * glm::quat(glm::radians(glm::vec3(s.to) * f));
    Store::With(s.fn, [&](A& a) { a.set(q); });
  }
};

// to.xyz = strength, to.w = the seed's bits, param = segments.
template <class A, class Store>
struct ShakeApplier {
  static void Apply(const TweenSlot& s, float e) {
    uint32_t seed;
    std::memcpy(&seed, &s.to.w, sizeof(seed));
    const glm::vec3 v = glm::vec3(s.from) + glm::vec3(s.to) * ShakeOffset(e, s.param, seed);
    Store::With(s.fn, [&](A& a) { a.set(v); });
  }
};

// Progress of the loop in progress before the ease, 0..1 (1 for a tween
// without duration), for appliers that need time as well as eased progress.
inline float LinearProgress(const TweenSlot& s) {
  float t = 1.0f;  // exactly, at the end
  if (s.local < static_cast<double>(s.duration))
    t = s.local > 0.0 ? static_cast<float>(s.local) * s.invDuration : 0.0f;
  return (s.flags & kTweenReversed) ? 1.0f - t : t;
}

// A hop along the line from start to end: from = start, to.xyz = end,
// to.w = height, param = jumps. The ease moves along the line; the arcs
// follow time, one parabola per jump.
template <class A, class Store>
struct JumpApplier {
  static void Apply(const TweenSlot& s, float e) {
    const float line = s.loopK + e;
    glm::vec3 v = glm::vec3(s.from) * (1.0f - line) + glm::vec3(s.to) * line;
    const float hops = LinearProgress(s) * s.param;
    const float u = hops - static_cast<float>(static_cast<int>(hops));
    v.y += s.to.w * 4.0f * u * (1.0f - u);
    Store::With(s.fn, [&](A& a) { a.set(v); });
  }
};

struct TweenTarget {
  TweenApplyFn apply = nullptr;
  const TweenOps* ops = nullptr;
  TweenValueType type = TweenValueType::None;
  alignas(8) unsigned char fn[kTweenFnBytes] = {};
};

template <class T>
inline constexpr bool kTweenable =
    std::is_same_v<T, float> || std::is_same_v<T, glm::vec2> || std::is_same_v<T, glm::vec3> ||
    std::is_same_v<T, glm::vec4> || std::is_same_v<T, glm::quat>;

template <class T, template <class, class> class Applier = BlendApplier, class G, class S>
TweenTarget MakeTarget(G getter, S setter) {
  static_assert(kTweenable<T>, "tweens drive float, vec2, vec3, vec4 or quat values");
  static_assert(std::is_invocable_v<S&, const T&>, "the setter must accept the tweened value");
  using A = Access<T, G, S>;
  using Store = StoreFor<A>;
  TweenTarget out;
  out.apply = &Applier<A, Store>::Apply;
  out.ops = &OpsFor<A, Store>::kOps;
  out.type = TweenValue<T>::kType;
  Store::Put(out.fn, A{std::move(getter), std::move(setter)});
  return out;
}

}  // namespace detail
}  // namespace engine
