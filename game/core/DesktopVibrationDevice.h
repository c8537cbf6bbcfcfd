#pragma once
// A desktop has no vibrator: requests are written to the log (debug level).
#include "game/core/IVibrationDevice.h"

namespace game {

class DesktopVibrationDevice : public IVibrationDevice {
 public:
  void Vibrate(int64_t milliseconds) override;
  void Vibrate(const std::vector<int64_t>& pattern, int repeat) override;
  void Cancel() override;
  bool HasVibrator() const override { return false; }
  void VibrateDefault() override;
};

}  // namespace game
