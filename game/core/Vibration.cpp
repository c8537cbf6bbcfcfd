/*
 * Turns a kind of pulse into a duration or a pattern for the vibration device, which is kept in a
 * slot of the current GameContext and made when first needed.
 */
#include "game/core/Vibration.h"

#include <vector>

#include "game/core/DesktopVibrationDevice.h"
#include "game/core/GameContext.h"
#include "game/core/GameManager.h"
#include "game/core/IVibrationDevice.h"

namespace game {
namespace {

constexpr int kPlayOnce = -1;

struct RunDevice {
  std::unique_ptr<IVibrationDevice> device;
};

std::unique_ptr<IVibrationDevice>& Slot() {
  return GameContext::Current().Slot<RunDevice>().device;
}

}  // namespace

IVibrationDevice& Vibration::Device() {
  auto& device = Slot();
  // Also runs after SetDevice(nullptr), which leaves the slot empty.
  if (!device) device = std::make_unique<DesktopVibrationDevice>();
  return *device;
}

void Vibration::SetDevice(std::unique_ptr<IVibrationDevice> device) {
  Slot() = std::move(device);
}

void Vibration::Vibrate(Vib v) {
  // Tested before Device() is called, since that call would create the device.
  if (!GameManager::IsVibrationOn()) return;
  switch (v) {
    case Vib::Success:
      Device().Vibrate(std::vector<int64_t>{20, 20}, kPlayOnce);
      break;
    case Vib::Warning:
      Device().Vibrate(std::vector<int64_t>{10, 10}, kPlayOnce);
      break;
    case Vib::Error:
      Device().Vibrate(std::vector<int64_t>{20, 20, 20}, kPlayOnce);
      break;
    case Vib::Light:
      // The single pulses differ in length alone: 10, 15 and 20 for light, medium and heavy.
      Device().Vibrate(int64_t{10});
      break;
    case Vib::Medium:
      Device().Vibrate(int64_t{15});
      break;
    case Vib::Heavy:
      Device().Vibrate(int64_t{20});
      break;
    // A value cast from outside the named kinds gives no pulse.
    default:
      break;
  }
}

void Vibration::Vibrate(int64_t milliseconds) {
  Device().Vibrate(milliseconds);
}

}  // namespace game
