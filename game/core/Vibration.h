#pragma once
// Short haptic pulses for worm events, given only while the player's
// vibration setting is on. The device is set up on the first request that
// passes the setting, so with vibration off nothing touches it at all.
#include <cstdint>
#include <memory>

#include "game/core/Vib.h"

namespace game {

class IVibrationDevice;

class Vibration {
 public:
  static void Vibrate(Vib v);
  // One pulse, without testing the setting.
  static void Vibrate(int64_t milliseconds);

  // Installs the device (tests: a recording one). Null goes back to the
  // platform's device, created on first use.
  static void SetDevice(std::unique_ptr<IVibrationDevice> device);

 private:
  static IVibrationDevice& Device();
};

}  // namespace game
