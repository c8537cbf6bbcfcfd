/*
 * Builds and evaluates keyframed curves. The sort in the constructor and the ordered insert in
 * AddKey keep the keys in time order, which the binary search in Evaluate relies on. A time
 * outside the keys first goes through WrapTime, then Hermite blends the two keys around it.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

bool KeyBefore(const Keyframe& a, const Keyframe& b) {
  return a.time < b.time;
}

float Hermite(const Keyframe& a, const Keyframe& b, float time) {
  float span = b.time - a.time;
  if (!(span > 0.0f)) return b.value;
  // An infinite slope would turn the polynomial below into infinity or NaN, so a step returns
  // before it.
  if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
  float s = (time - a.time) / span;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per second while s runs from 0 to 1, so they are scaled by the span.
  return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), KeyBefore);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // A new key goes after existing keys of the same time, matching the stable sort in the
  // constructor.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key, KeyBefore);
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::AddKey(float time, float value) {
  return AddKey(Keyframe{time, value});
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < static_cast<int>(keys_.size())) keys_.erase(keys_.begin() + index);
}

void AnimationCurve::MoveKey(int index, const Keyframe& key) {
  RemoveKey(index);
  AddKey(key);
}

float AnimationCurve::WrapTime(float time) const {
  float start = keys_.front().time;
  float end = keys_.back().time;
  float span = end - start;
  CurveWrap wrap = time < start ? preWrap_ : postWrap_;
  if (wrap == CurveWrap::Clamp || !(span > 0.0f)) return std::clamp(time, start, end);
  // With keys from 0 to 2, Loop takes time 5 to 1. PingPong has a period of 4: time 3 gives u = 3,
  // folded back to 4 - 3 = 1.
  float u = std::fmod(time - start, wrap == CurveWrap::Loop ? span : 2.0f * span);
  // fmod keeps the sign of its input: looping over 2 seconds, -0.5 becomes 1.5.
  if (u < 0.0f) u += wrap == CurveWrap::Loop ? span : 2.0f * span;
  if (wrap == CurveWrap::PingPong && u > span) u = 2.0f * span - u;
  return start + u;
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (keys_.size() == 1 || std::isnan(time)) return keys_.front().value;
  if (time < keys_.front().time || time > keys_.back().time) time = WrapTime(time);
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The returns above leave a time strictly between the first and last key, so the search hits
  // neither end and it - 1 exists.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  return Hermite(a, b, time);
}

}  // namespace engine
