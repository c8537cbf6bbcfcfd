#pragma once
// The desktop's answers, or the configured ones: country from the config, else
// the locale (LANG), else "US"; time zone from the config, else TZ, else the
// system's; dpi from the config, else the screen's.
#include "sdk/IDeviceInfo.h"

namespace sdk {

class CallLog;
struct ServicesConfig;

class LocalDeviceInfo final : public IDeviceInfo {
 public:
  LocalDeviceInfo(const ServicesConfig& config, CallLog& log) : config_(config), log_(log) {}

  engine::Result<std::string> CountryCode() override;
  engine::Result<std::string> TimeZoneId() override;
  std::string RuntimeTimeZoneId() const override;
  float ScreenDpi() const override;
  NetworkReachability Reachability() const override;
  DevicePlatform Platform() const override;
  // Logged only: nothing is launched on the desktop.
  void OpenURL(const std::string& url) override;
  std::string ApplicationIdentifier() const override { return kApplicationIdentifier; }
  std::string ProductName() const override { return kProductName; }

  static constexpr const char* kApplicationIdentifier = "com.fernhollow.wormgame";
  static constexpr const char* kProductName = "Worm Tangle";

  // The desktop's own values, without the config.
  static std::string SystemCountry();
  static std::string SystemTimeZone();

 private:
  const ServicesConfig& config_;
  CallLog& log_;
};

}  // namespace sdk
