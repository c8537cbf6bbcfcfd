#pragma once
// The device's vibrator. Patterns alternate off and on durations in
// milliseconds, starting with an off duration; repeat -1 plays once.
#include <cstdint>
#include <vector>

namespace game {

class IVibrationDevice {
 public:
  virtual ~IVibrationDevice() = default;
  virtual void Vibrate(int64_t milliseconds) = 0;
  virtual void Vibrate(const std::vector<int64_t>& pattern, int repeat) = 0;
  virtual void Cancel() = 0;
  virtual bool HasVibrator() const = 0;
  // The platform's own default pulse.
  virtual void VibrateDefault() = 0;
};

}  // namespace game
