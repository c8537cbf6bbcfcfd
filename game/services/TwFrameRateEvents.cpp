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
  _lastUpdateAvg = Unscaled();
  _lastUpdateCrit = Unscaled();
}

void TWSpecialEvents::Start() {
  StartRoutine(AverageReport());
  StartRoutine(CriticalCheck());
}

void TWSpecialEvents::Update() {
  const TidewellSettingsAsset& settings = Tidewell::Settings();
  if (settings.SubmitFpsAverage) ++_frameCountAvg;
  if (settings.SubmitFpsCritical) ++_frameCountCrit;
}

engine::Routine TWSpecialEvents::AverageReport() {
  while (Playing() && Tidewell::Settings().SubmitFpsAverage) {
    co_await engine::RealSeconds{static_cast<float>(_fpsWaitTimeMultiplier) * 60.0f};
    _fpsWaitTimeMultiplier *= 4;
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
    const float elapsed = now - _lastUpdateAvg - _pauseDurationAvg;
    _pauseDurationAvg = 0.0f;
    if (elapsed > 1.0f) {
      const float fps = static_cast<float>(_frameCountAvg) / elapsed;
      _lastUpdateAvg = now;
      _frameCountAvg = 0;
      if (fps > 0.0f) SendDesignEvent("AverageFPS", static_cast<float>(static_cast<int>(fps)));
    }
  }
  if (settings.SubmitFpsCritical && _criticalFpsCount > 0) {
    SendDesignEvent("CriticalFPS", static_cast<float>(_criticalFpsCount));
    _criticalFpsCount = 0;
  }
}

void TWSpecialEvents::CheckCriticalFPS() {
  const TidewellSettingsAsset& settings = Tidewell::Settings();
  if (!settings.SubmitFpsCritical) return;
  const float now = Unscaled();
  const float elapsed = now - _lastUpdateCrit - _pauseDurationCrit;
  _pauseDurationCrit = 0.0f;
  if (elapsed < 1.0f) return;
  const float fps = static_cast<float>(_frameCountCrit) / elapsed;
  _lastUpdateCrit = now;
  _frameCountCrit = 0;
  if (fps <= settings.FpsCriticalThreshold) ++_criticalFpsCount;
}

void TWSpecialEvents::OnApplicationPause(bool paused) {
  const TidewellSettingsAsset& settings = Tidewell::Settings();
  if (!settings.SubmitFpsAverage && !settings.SubmitFpsCritical) return;
  const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
  if (paused) {
    _lastPauseStartTime = now;
    return;
  }
  const float pausedFor = now - _lastPauseStartTime;
  if (settings.SubmitFpsAverage) _pauseDurationAvg += pausedFor;
  if (settings.SubmitFpsCritical) _pauseDurationCrit += pausedFor;
}

void TWSpecialEvents::ResetClassState() {
  _frameCountAvg = 0;
  _lastUpdateAvg = 0.0f;
  _criticalFpsCount = 0;
  _fpsWaitTimeMultiplier = 1;
  _lastPauseStartTime = 0.0f;
  _pauseDurationAvg = 0.0f;
  _pauseDurationCrit = 0.0f;
}

}  // namespace game::TidewellSDK
