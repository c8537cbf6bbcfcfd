#pragma once
// Frame-rate reports: an "AverageFPS" design event 60, 240, 960 … seconds of
// real time apart, and a count of one-minute checks at or below the critical
// threshold, sent as "CriticalFPS" with the next average report. Periods are
// timed from the object's creation at readiness, when frames start being
// counted; time spent paused is not counted.
#include "engine/core/Component.h"

namespace game::TidewellSDK {

class TWSpecialEvents : public engine::Component {
 public:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void SubmitFPS();
  void CheckCriticalFPS();

  static int CriticalFpsCount();
  static void ResetClassState();

 private:
  engine::Routine AverageReport();
  engine::Routine CriticalCheck();

  int frameCountCrit_ = 0;
  float lastUpdateCrit_ = 0.0f;
};

}  // namespace game::TidewellSDK
