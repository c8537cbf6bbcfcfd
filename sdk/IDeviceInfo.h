#pragma once
// What the game reads of the device: locale country, time zone, screen
// density, network reachability and platform.
#include <string>

#include "engine/storage/Result.h"

namespace sdk {

enum class NetworkReachability {
  NotReachable,
  ReachableViaCarrierDataNetwork,
  ReachableViaLocalAreaNetwork,
};
enum class DevicePlatform { Android, IOS };

class IDeviceInfo {
 public:
  virtual ~IDeviceInfo() = default;
  // The platform's locale country ("US"); fails when the platform cannot say.
  virtual engine::Result<std::string> CountryCode() = 0;
  // The platform's time-zone id ("America/New_York"); fails likewise.
  virtual engine::Result<std::string> TimeZoneId() = 0;
  // The time zone as the language runtime itself sees it; always answers.
  virtual std::string RuntimeTimeZoneId() const = 0;
  virtual float ScreenDpi() const = 0;
  virtual NetworkReachability Reachability() const = 0;
  virtual DevicePlatform Platform() const = 0;
  // Hands a link to the platform (a store page opens in the store app).
  virtual void OpenURL(const std::string& url) = 0;
  // The running application's identifier (its package name) and product name.
  virtual std::string ApplicationIdentifier() const = 0;
  virtual std::string ProductName() const = 0;
};

}  // namespace sdk
