#include "game/services/TwFrameRateEvents.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "game/services/Tidewell.h"
#include "game/services/TidewellSettingsAsset.h"
#include "sdk/IAnalytics.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {
namespace {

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
  lastUpdateAvg_ = Unscaled();
  lastUpdateCrit_ = Unscaled();
}

void TWSpecialEvents::Start() {
  StartRoutine(AverageReport());
  StartRoutine(CriticalCheck());
}

void TWSpecialEvents::Update() {
  const TidewellSettingsAsset& settings = Tidewell::Settings();
  if (settings.SubmitFpsAverage) ++frameCountAvg_;
  if (settings.SubmitFpsCritical) ++frameCountCrit_;
}

engine::Routine TWSpecialEvents::AverageReport() {
  while (Playing() && Tidewell::Settings().SubmitFpsAverage) {
    co_await engine::RealSeconds{static_cast<float>(fpsWaitTimeMultiplier_) * 60.0f};
    fpsWaitTimeMultiplier_ *= 4;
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
    const float elapsed = now - lastUpdateAvg_ - pauseDurationAvg_;
    pauseDurationAvg_ = 0.0f;
    if (elapsed > 1.0f) {
      const float fps = static_cast<float>(frameCountAvg_) / elapsed;
      lastUpdateAvg_ = now;
      frameCountAvg_ = 0;
      if (fps > 0.0f) SendDesignEvent("AverageFPS", static_cast<float>(static_cast<int>(fps)));
    }
  }
  if (settings.SubmitFpsCritical && criticalFpsCount_ > 0) {
    SendDesignEvent("CriticalFPS", static_cast<float>(criticalFpsCount_));
    criticalFpsCount_ = 0;
  }
}

void TWSpecialEvents::CheckCriticalFPS() {
  const TidewellSettingsAsset& settings = Tidewell::Settings();
  if (!settings.SubmitFpsCritical) return;
  const float now = Unscaled();
  const float elapsed = now - lastUpdateCrit_ - pauseDurationCrit_;
  pauseDurationCrit_ = 0.0f;
  if (elapsed < 1.0f) return;
  const float fps = static_cast<float>(frameCountCrit_) / elapsed;
  lastUpdateCrit_ = now;
  frameCountCrit_ = 0;
  if (fps <= settings.FpsCriticalThreshold) ++criticalFpsCount_;
}

void TWSpecialEvents::OnApplicationPause(bool paused) {
  const TidewellSettingsAsset& settings = Tidewell::Settings();
  if (!settings.SubmitFpsAverage && !settings.SubmitFpsCritical) return;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  if (paused) {
    lastPauseStartTime_ = now;
    return;
  }
  const float pausedFor = now - lastPauseStartTime_;
  if (settings.SubmitFpsAverage) pauseDurationAvg_ += pausedFor;
  if (settings.SubmitFpsCritical) pauseDurationCrit_ += pausedFor;
}

void TWSpecialEvents::ResetClassState() {
  frameCountAvg_ = 0;
  lastUpdateAvg_ = 0.0f;
  criticalFpsCount_ = 0;
  fpsWaitTimeMultiplier_ = 1;
  lastPauseStartTime_ = 0.0f;
  pauseDurationAvg_ = 0.0f;
  pauseDurationCrit_ = 0.0f;
}

}  // namespace game::TidewellSDK
