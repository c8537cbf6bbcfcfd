/*
 * Counts frames in Update, while two timed routines turn the counts into reports. The average's
 * figures, the pause totals and the critical count sit in a per-run record shared by all
 * reporters, whereas the critical check's frame count and start time belong to the object.
 * CheckCriticalFPS raises the critical count, and SubmitFPS sends and clears it.
 */
#include "game/services/TwFrameRateEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/core/GameContext.h"
#include "game/services/Tidewell.h"
#include "game/services/TidewellSettingsAsset.h"
#include "sdk/IAnalytics.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {
namespace {

// Shared by every reporter of the run.
struct FrameRateCounters {
  int frameCountAvg = 0;
  float lastUpdateAvg = 0.0f;
  int criticalFpsCount = 0;
  // Minutes until the next average report: 1, then 4, 16 and so on.
  int fpsWaitTimeMultiplier = 1;
  float lastPauseStartTime = 0.0f;
  // The same pauses are summed twice, because each report subtracts and clears its own total at
  // its own time.
  float pauseDurationAvg = 0.0f;
  float pauseDurationCrit = 0.0f;
};

FrameRateCounters& Counters() {
  return GameContext::Current().Slot<FrameRateCounters>();
}

// Lets the routines end once the engine is gone or quitting.
bool Playing() {
  engine::Engine* e = engine::Engine::TryCurrent();
  return e && !e->quitRequested();
}

float Unscaled() {
  return static_cast<float>(engine::Time::unscaledTime());
}

void SendDesignEvent(const char* id, float value) {
  if (sdk::Services* services = sdk::Services::Current())
    services->analytics().AddDesignEvent(id, value);
}

}  // namespace

void TWSpecialEvents::Awake() {
  // Frames are counted from here on, so the first periods start here too;
  // timing them from application start would bias the first reports low.
  Counters().lastUpdateAvg = Unscaled();
  lastUpdateCrit_ = Unscaled();
}

void TWSpecialEvents::Start() {
  StartRoutine(AverageReport());
  StartRoutine(CriticalCheck());
}

void TWSpecialEvents::Update() {
  const TidewellSettingsAsset& settings = Tidewell::Settings();
  if (settings.SubmitFpsAverage) ++Counters().frameCountAvg;
  if (settings.SubmitFpsCritical) ++frameCountCrit_;
}

engine::Routine TWSpecialEvents::AverageReport() {
  while (Playing() && Tidewell::Settings().SubmitFpsAverage) {
    co_await engine::RealSeconds{static_cast<float>(Counters().fpsWaitTimeMultiplier) * 60.0f};
    // Raised after the wait has used it, so the first report comes after 60 seconds and the second
    // 240 seconds later.
    Counters().fpsWaitTimeMultiplier *= 4;
    SubmitFPS();
  }
}

engine::Routine TWSpecialEvents::CriticalCheck() {
  while (Playing() && Tidewell::Settings().SubmitFpsCritical) {
    co_await engine::RealSeconds{60.0f};
    CheckCriticalFPS();
  }
}

void TWSpecialEvents::SubmitFPS() {
  const TidewellSettingsAsset& settings = Tidewell::Settings();
  if (settings.SubmitFpsAverage) {
    const float now = Unscaled();
    // Time since the last report less the pauses: 80 seconds with 20 paused leaves 60, and 3,570
    // frames then give 59.5 fps, sent as 59.
    const float elapsed = now - Counters().lastUpdateAvg - Counters().pauseDurationAvg;
    Counters().pauseDurationAvg = 0.0f;
    // Also keeps a zero or negative time from becoming the divisor.
    if (elapsed > 1.0f) {
      const float fps = static_cast<float>(Counters().frameCountAvg) / elapsed;
      Counters().lastUpdateAvg = now;
      Counters().frameCountAvg = 0;
      if (fps > 0.0f) SendDesignEvent("AverageFPS", static_cast<float>(static_cast<int>(fps)));
    }
  }
  if (settings.SubmitFpsCritical && Counters().criticalFpsCount > 0) {
    SendDesignEvent("CriticalFPS", static_cast<float>(Counters().criticalFpsCount));
    Counters().criticalFpsCount = 0;
  }
}

void TWSpecialEvents::CheckCriticalFPS() {
  const TidewellSettingsAsset& settings = Tidewell::Settings();
  if (!settings.SubmitFpsCritical) return;
  const float now = Unscaled();
  const float elapsed = now - lastUpdateCrit_ - Counters().pauseDurationCrit;
  Counters().pauseDurationCrit = 0.0f;
  // A period under one second is too short to judge, so its frames stay counted for the next
  // check.
  if (elapsed < 1.0f) return;
  const float fps = static_cast<float>(frameCountCrit_) / elapsed;
  lastUpdateCrit_ = now;
  frameCountCrit_ = 0;
  // The threshold itself counts as critical: with 20, a minute of 1,200 frames is counted and one
  // of 1,260 is not.
  if (fps <= settings.FpsCriticalThreshold) ++Counters().criticalFpsCount;
}

void TWSpecialEvents::OnApplicationPause(bool paused) {
  const TidewellSettingsAsset& settings = Tidewell::Settings();
  if (!settings.SubmitFpsAverage && !settings.SubmitFpsCritical) return;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  if (paused) {
    Counters().lastPauseStartTime = now;
    return;
  }
  const float pausedFor = now - Counters().lastPauseStartTime;
  // Added up, since several pauses can fall within one period.
  if (settings.SubmitFpsAverage) Counters().pauseDurationAvg += pausedFor;
  if (settings.SubmitFpsCritical) Counters().pauseDurationCrit += pausedFor;
}

int TWSpecialEvents::CriticalFpsCount() {
  return Counters().criticalFpsCount;
}

// Resets the shared record; the critical check's own frame count and start time stay with the
// object.
void TWSpecialEvents::ResetClassState() {
  Counters() = FrameRateCounters{};
}

}  // namespace game::TidewellSDK
