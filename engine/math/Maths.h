#pragma once
// Scalar helpers. Angles are in degrees; the plain interpolations clamp their
// parameter, the *Unclamped ones do not.
#include <limits>

namespace engine {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

inline constexpr float Clamp(float v, float lo, float hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr int Clamp(int v, int lo, int hi) {
  return v < lo ? lo : (v > hi ? hi : v);
}
inline constexpr float Clamp01(float v) {
  return Clamp(v, 0.0f, 1.0f);
}

inline constexpr float LerpUnclamped(float a, float b, float t) {
  return a + (b - a) * t;
}
inline constexpr float Lerp(float a, float b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}
// Where `value` lies between a and b, clamped to [0,1]; 0 when a == b.
float InverseLerp(float a, float b, float value);

// Wraps t into [0, length); 0 for a non-positive length.
float Repeat(float t, float length);
// Goes 0 -> length -> 0 as t grows.
float PingPong(float t, float length);
// Shortest signed difference target - current, in (-180, 180].
float DeltaAngle(float current, float target);
// Lerp along the shortest way round.
float LerpAngle(float a, float b, float t);

// Steps current toward target by at most maxDelta, never past it.
float MoveTowards(float current, float target, float maxDelta);
float MoveTowardsAngle(float current, float target, float maxDelta);

// Interpolates from..to with an ease-in-out (Hermite) curve on clamped t.
float SmoothStep(float from, float to, float t);

// Equal within a relative 1e-6, with the same absolute floor so values near zero compare sanely.
bool Approximately(float a, float b);

// Banker's rounding: ties go to the even neighbour (0.5 -> 0, 1.5 -> 2, -1.5 -> -2).
// NaN gives 0; values beyond the int range saturate.
int RoundHalfToEven(float value);

// Critically damped approach of target; `velocity` carries state between calls. Never overshoots
// the target. A non-positive deltaTime leaves everything unchanged.
float SmoothDamp(float current, float target, float* velocity, float smoothTime, float deltaTime,
                 float maxSpeed = kInfinity);

}  // namespace engine
