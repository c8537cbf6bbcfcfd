/*
 * Turns each vibration request into one debug log line under a shared prefix. No state is kept, so
 * a repeating pattern is logged once and a cancel has nothing to stop.
 */
#include "game/core/DesktopVibrationDevice.h"

#include <fmt/ranges.h>

#include "engine/core/Log.h"

namespace game {

void DesktopVibrationDevice::Vibrate(int64_t milliseconds) {
  engine::log::Debug("VIBRATION::: pulse {} ms", milliseconds);
}

void DesktopVibrationDevice::Vibrate(const std::vector<int64_t>& pattern, int repeat) {
  engine::log::Debug("VIBRATION::: pattern {} ms, repeat {}", fmt::join(pattern, ", "), repeat);
}

void DesktopVibrationDevice::Cancel() {
  engine::log::Debug("VIBRATION::: cancel");
}

void DesktopVibrationDevice::VibrateDefault() {
  engine::log::Debug("VIBRATION::: default pulse");
}

}  // namespace game
