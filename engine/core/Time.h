#pragma once
// The engine's three clocks, read from the current Engine:
// scaled game time (deltaTime, time, timeScale), real time (unscaledDeltaTime,
// realtimeSinceStartup) and the frame count. Inside FixedUpdate and physics
// steps, deltaTime is the fixed step. The wall clock (dates) is WallClock.h.
#include <cstdint>

namespace engine {

struct Clocks {
  float timeScale = 1.0f;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  double time = 0.0;
  double unscaledTime = 0.0;
  double realtimeSinceStartup = 0.0;
  double fixedTime = 0.0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  double fixedAccumulator = 0.0;
  uint64_t frameCount = 0;
  int targetFrameRate = -1;
  bool inFixedStep = false;
};

class Time {
 public:
  static float deltaTime();
  static double time();
  static float timeScale();
  static void SetTimeScale(float scale);
  static float unscaledDeltaTime();
  static double unscaledTime();
  static double realtimeSinceStartup();
  static uint64_t frameCount();
  static float fixedDeltaTime();
  static double fixedTime();
  static bool inFixedStep();
  static int targetFrameRate();
  static void SetTargetFrameRate(int fps);
};

}  // namespace engine
