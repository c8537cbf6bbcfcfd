/*
 * Maps a progress value t to an eased one, with a formula per ease. Results at 0 and 1 are fixed
 * before the switch, so the formulas matter just in between, where the elastic and back eases may
 * leave the range 0 to 1. Many in-out eases run the in form at double speed over the first half
 * and the out form over the second, meeting at 0.5.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Four parabolas of equal steepness that meet at height 1. Because n is d squared, the first
// reaches 1 at t = 1/d, about 0.364, and the later ones dip to 0.75, 0.9375 and 0.984375. For t =
// 0.5 the second applies: t becomes about -0.045 and the result about 0.766.
float OutBounce(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Expects n of 1 or more, as r already holds the first factor.
float Pow(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

float InPow(float t, int n) {
  return Pow(t, n);
}
float OutPow(float t, int n) {
  return 1.0f - Pow(1.0f - t, n);
}
float InOutPow(float t, int n) {
  // For n = 2, t = 0.25 gives 0.5 * 0.25 = 0.125 and t = 0.75 gives the mirrored 0.875.
  return t < 0.5f ? 0.5f * Pow(2.0f * t, n) : 1.0f - 0.5f * Pow(2.0f - 2.0f * t, n);
}

}  // namespace

float Evaluate(Ease ease, float t, float overshoot) {
  if (!(t > 0.0f)) return 0.0f;  // also catches NaN
  // Pinning the ends matters for formulas that miss them: InExpo at 0 would give 2 to the power
  // -10, about 0.001.
  if (t >= 1.0f) return 1.0f;
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1.0f - std::cos(t * kPi * 0.5f);
    case Ease::OutSine:
      return std::sin(t * kPi * 0.5f);
    case Ease::InOutSine:
      return 0.5f - 0.5f * std::cos(t * kPi);
    case Ease::InQuad:
      return InPow(t, 2);
    case Ease::OutQuad:
      // The same as 1 - (1 - t) squared, multiplied out.
      return t * (2.0f - t);
    case Ease::InOutQuad:
      return InOutPow(t, 2);
    case Ease::InCubic:
      return InPow(t, 3);
    case Ease::OutCubic:
      return OutPow(t, 3);
    case Ease::InOutCubic:
      return InOutPow(t, 3);
    case Ease::InQuart:
      return InPow(t, 4);
    case Ease::OutQuart:
      return OutPow(t, 4);
    case Ease::InOutQuart:
      return InOutPow(t, 4);
    case Ease::InQuint:
      return InPow(t, 5);
    case Ease::OutQuint:
      return OutPow(t, 5);
    case Ease::InOutQuint:
      return InOutPow(t, 5);
    case Ease::InExpo:
      return std::exp2(10.0f * t - 10.0f);
    case Ease::OutExpo:
      return 1.0f - std::exp2(-10.0f * t);
    case Ease::InOutExpo:
      return t < 0.5f ? 0.5f * std::exp2(20.0f * t - 10.0f)
                      : 1.0f - 0.5f * std::exp2(10.0f - 20.0f * t);
    case Ease::InCirc:
      return 1.0f - std::sqrt(1.0f - t * t);
    case Ease::OutCirc:
      return std::sqrt((2.0f - t) * t);
    case Ease::InOutCirc:
      return t < 0.5f ? 0.5f * (1.0f - std::sqrt(1.0f - 4.0f * t * t))
                      : 0.5f * (std::sqrt(1.0f - (2.0f - 2.0f * t) * (2.0f - 2.0f * t)) + 1.0f);
    case Ease::InElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      // A sine with a period of 0.3 in t, under an exponential that grows towards the end.
      // OutElastic is its mirror image.
      return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
    }
    case Ease::OutElastic: {
      constexpr float c = 2.0f * kPi / 3.0f;
      return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
    }
    case Ease::InOutElastic: {
      constexpr float c = 2.0f * kPi / 4.5f;
      float s = std::sin((20.0f * t - 11.125f) * c);
      return t < 0.5f ? -0.5f * std::exp2(20.0f * t - 10.0f) * s
                      : 0.5f * std::exp2(-20.0f * t + 10.0f) * s + 1.0f;
    }
    case Ease::InBack:
      // Below 0 while t is less than overshoot / (overshoot + 1): with overshoot 1, t = 0.25 gives
      // -0.03125. An overshoot of 0 leaves a plain cubic.
      return t * t * ((overshoot + 1.0f) * t - overshoot);
    case Ease::OutBack: {
      float u = t - 1.0f;
      return 1.0f + u * u * ((overshoot + 1.0f) * u + overshoot);
    }
    case Ease::InOutBack: {
      float s = overshoot * 1.525f;
      if (t < 0.5f) {
        float u = 2.0f * t;
        return 0.5f * u * u * ((s + 1.0f) * u - s);
      }
      float u = 2.0f * t - 2.0f;
      return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
    }
    case Ease::InBounce:
      // Plays OutBounce backwards and upside down, so the small bounces come first.
      return 1.0f - OutBounce(1.0f - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                      : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    case Ease::Flash: {
      // Here overshoot is a count, cut to a whole number and at least 1. The odd number of half
      // waves makes the curve end at 1: a count of 2 gives 5 half waves, reaching 1 at t = 0.2,
      // 0.6 and 1 and returning to 0 at 0.4 and 0.8.
      int flashes = overshoot >= 1.0f ? static_cast<int>(overshoot) : 1;
      return 0.5f - 0.5f * std::cos(kPi * t * static_cast<float>(2 * flashes + 1));
    }
  }
  // An ease value that no case handles comes out linear.
  return t;
}

const char* EaseName(Ease ease) {
  // Indexed by the enum's numeric value, so the names must stay in the order of the enum. A name
  // left out at the end would leave a null pointer in the table.
  static const char* const names[kEaseCount] = {
      "Linear",       "InSine",  "OutSine",  "InOutSine",  "InQuad",    "OutQuad",
      "InOutQuad",    "InCubic", "OutCubic", "InOutCubic", "InQuart",   "OutQuart",
      "InOutQuart",   "InQuint", "OutQuint", "InOutQuint", "InExpo",    "OutExpo",
      "InOutExpo",    "InCirc",  "OutCirc",  "InOutCirc",  "InElastic", "OutElastic",
      "InOutElastic", "InBack",  "OutBack",  "InOutBack",  "InBounce",  "OutBounce",
      "InOutBounce",  "Flash"};
  int i = static_cast<int>(ease);
  return i >= 0 && i < kEaseCount ? names[i] : "Unknown";
}

}  // namespace engine
