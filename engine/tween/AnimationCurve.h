#pragma once
// A keyframed curve: cubic Hermite between keys, with the tangents the keys
// carry. Plain data; evaluating it needs no engine. Used as a tween ease and
// as a clip track.
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  // Slopes (value per second) arriving at and leaving the key. An infinite
  // tangent holds the previous key's value until the next key (a step).
  float inTangent = 0.0f;
  float outTangent = 0.0f;
};

// What the curve does before its first and after its last key.
enum class CurveWrap { Clamp, Loop, PingPong };

class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line through the two points (tangents are the slope).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat tangents at both ends: starts and stops smoothly.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  // Keeps the keys sorted by time; returns the key's index.
  int AddKey(const Keyframe& key);
  int AddKey(float time, float value);
  void RemoveKey(int index);
  void MoveKey(int index, const Keyframe& key);
  const std::vector<Keyframe>& keys() const { return keys_; }
  size_t keyCount() const { return keys_.size(); }
  bool empty() const { return keys_.empty(); }

  CurveWrap preWrap() const { return preWrap_; }
  CurveWrap postWrap() const { return postWrap_; }
  void SetPreWrap(CurveWrap w) { preWrap_ = w; }
  void SetPostWrap(CurveWrap w) { postWrap_ = w; }

  float StartTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

  // An empty curve is 0 everywhere; a single key is its value everywhere.
  float Evaluate(float time) const;

 private:
  float WrapTime(float time) const;

  std::vector<Keyframe> keys_;
  CurveWrap preWrap_ = CurveWrap::Clamp;
  CurveWrap postWrap_ = CurveWrap::Clamp;
};

}  // namespace engine
