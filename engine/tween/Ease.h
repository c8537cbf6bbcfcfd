#pragma once
// Easing functions: map the linear progress of a tween (0..1) to the
// progress of its value. Every ease returns exactly 0 at t <= 0 and exactly 1
// at t >= 1, so a tween always lands on its end points.
#include <cstdint>

namespace engine {

enum class Ease : uint8_t {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
  // Goes to 1 and back to 0 `overshoot` times (at least once) before settling on 1.
  Flash,
};

inline constexpr float kDefaultOvershoot = 1.70158f;
inline constexpr int kEaseCount = static_cast<int>(Ease::Flash) + 1;

// `overshoot` shapes the Back eases (how far they go past the ends) and is the
// flash count of Flash; the other eases ignore it.
float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot);

// "OutBack", for logs and data files.
const char* EaseName(Ease ease);

}  // namespace engine
