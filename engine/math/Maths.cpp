/*
 * Provides scalar interpolation, wrapping, stepping, rounding and damping. The angle functions
 * rest on DeltaAngle, which gets the short way round from Repeat. Nothing is stored here:
 * SmoothDamp keeps its state in the caller's velocity, which must be passed back on the next call.
 */
#include "engine/math/Maths.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

float InverseLerp(float a, float b, float value) {
  // Avoids 0 / 0. A reversed range works: from 10 to 0, the value 2.5 gives 0.75.
  if (a == b) return 0.0f;
  return Clamp01((value - a) / (b - a));
}

float Repeat(float t, float length) {
  // Written as a negated test so that a NaN length also returns 0.
  if (!(length > 0.0f)) return 0.0f;
  // floor, unlike truncation, wraps negatives upward: -30 over 360 gives 330. Rounding can carry a
  // tiny negative t to length itself.
  return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float PingPong(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  t = Repeat(t, length * 2.0f);
  // Folds the doubled period at its middle: t = 5 with length 3 gives 3 - |5 - 3| = 1.
  return length - std::fabs(t - length);
}

float DeltaAngle(float current, float target) {
  float delta = Repeat(target - current, 360.0f);
  // From 10 to 350 the wrapped difference is 340, which becomes -20; exactly 180 stays positive.
  if (delta > 180.0f) delta -= 360.0f;
  return delta;
}

float LerpAngle(float a, float b, float t) {
  // The result is not wrapped: halfway from 350 to 10 is 360.
  return a + DeltaAngle(a, b) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
  float diff = target - current;
  if (std::fabs(diff) <= maxDelta) return target;
  return current + (diff > 0.0f ? maxDelta : -maxDelta);
}

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = DeltaAngle(current, target);
  // Within reach, the target is returned as given, not as the equivalent current + delta, which
  // may be a full turn away.
  if (-maxDelta < delta && delta < maxDelta) return target;
  return MoveTowards(current, current + delta, maxDelta);
}

float SmoothStep(float from, float to, float t) {
  t = Clamp01(t);
  t = t * t * (3.0f - 2.0f * t);
  return from + (to - from) * t;
}

bool Approximately(float a, float b) {
  float scale = std::max(std::fabs(a), std::fabs(b));
  return std::fabs(b - a) < std::max(1e-6f * scale, 1e-6f);
}

int RoundHalfToEven(float value) {
  if (std::isnan(value)) return 0;
  double floor = std::floor(static_cast<double>(value));
  double frac = static_cast<double>(value) - floor;
  double r = floor;
  if (frac > 0.5 || (frac == 0.5 && std::fmod(floor, 2.0) != 0.0)) r += 1.0;
  // Saturating must precede the cast, which is undefined outside the int range. Infinities end
  // here too.
  if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (r <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(r);
}

float SmoothDamp(float current, float target, float* velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  float v = velocity ? *velocity : 0.0f;
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) cheaply and stays between 0 and 1 for large time steps.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  // Limit the distance covered so maxSpeed holds, by pretending the target is nearer.
  float originalTarget = target;
  float maxChange = maxSpeed * smoothTime;
  // With maxSpeed 10 and smoothTime 0.5, a gap of 100 is treated as 5.
  float change = Clamp(current - target, -maxChange, maxChange);
  target = current - change;

  float temp = (v + omega * change) * deltaTime;
  v = (v - omega * temp) * decay;
  float output = target + (change + temp) * decay;

  // True when the output has reached or passed the real target from either side; it then lands
  // there and stops.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    v = 0.0f;
  }
  if (velocity) *velocity = v;
  return output;
}

}  // namespace engine
