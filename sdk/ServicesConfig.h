#pragma once
// How the local stand-ins behave in one run: read from "services.json" in the
// data directory (docs/services.md lists the keys), then overridden by the
// executable's flags. Tests build one in code.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "sdk/AdTypes.h"
#include "sdk/AnswerDelay.h"
#include "sdk/IDeviceInfo.h"
#include "sdk/ServiceMode.h"

namespace sdk {

struct AdsConfig {
  ServiceMode mode = ServiceMode::Fill;
  RewardedOutcome rewardedOutcome = RewardedOutcome::Complete;
  // How long a shown rewarded ad or interstitial stays on screen (real seconds).
  double showSeconds = 1.5;
  bool consent = true;
  // The mediation configuration's country; unset: the device's.
  std::optional<std::string> country;
};

struct AnalyticsConfig {
  ServiceMode mode = ServiceMode::Fill;
  std::map<std::string, std::string> remote;  // the remote configuration
};

struct ServiceConfig {
  ServiceMode mode = ServiceMode::Fill;
};

struct DeviceConfig {
  std::optional<std::string> country;   // unset: from the locale (LANG), else "US"
  std::optional<std::string> timeZone;  // unset: the system's time zone
  std::optional<float> dpi;             // unset: the screen's
  NetworkReachability network = NetworkReachability::ReachableViaLocalAreaNetwork;
  DevicePlatform platform = DevicePlatform::Android;
  bool failReads = false;  // country and time-zone reads fail
};

struct ServicesConfig {
  static constexpr const char* kFileName = "services.json";
  static constexpr const char* kLogFileName = "services.jsonl";

  uint64_t seed = 1;
  bool offline = false;  // no network: ads fail, remote configuration never ready
  AnswerDelay answerDelay;
  AdsConfig ads;
  AnalyticsConfig analytics;
  ServiceConfig secondAnalytics;
  ServiceConfig attribution;
  ServiceConfig social;
  ServiceConfig gamingServices;
  ServiceConfig review;
  DeviceConfig device;

  // Every service set to `mode` (the "never ready" switch uses Unready).
  void SetAllModes(ServiceMode mode);

  // Reads `file`. A missing file gives the defaults; a damaged one gives the
  // defaults with a logged error naming the file and the problem; a key of the
  // wrong type keeps its default (logged); unknown keys are reported.
  static ServicesConfig Load(const std::filesystem::path& file);
};

// The executable's switches, applied over the file.
struct ServiceOverrides {
  std::optional<ServiceMode> ads;
  std::optional<ServiceMode> review;
  bool offline = false;
  bool neverReady = false;
  std::optional<std::string> country;
  std::map<std::string, std::string> remote;
  std::optional<uint64_t> seed;

  void ApplyTo(ServicesConfig& config) const;
};

}  // namespace sdk
