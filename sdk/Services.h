#pragma once
// The local stand-ins of one run, owned together and joined to the frame loop
// as an engine module: their answers are delivered early in each frame and the
// call log is flushed at its end.
//
//   auto& services = sdk::Services::Install(engine, config);   // tests
//   services.config().ads.mode = sdk::ServiceMode::Fail;        // takes effect at once
//   sdk::Services::Get().ads().LoadRewardedAd(...);             // the game
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/core/EngineModule.h"
#include "engine/util/Random.h"
#include "sdk/CallLog.h"
#include "sdk/ServicePump.h"
#include "sdk/ServicesConfig.h"

namespace engine {
class Engine;
}

namespace sdk {

class IAdMediation;
class IAnalytics;
class ISecondAnalytics;
class IAttribution;
class ISocial;
class IReview;
class LocalReview;
class IGamingServices;
class IDeviceInfo;
class LocalAdMediation;
class LocalAnalytics;
class LocalSecondAnalytics;
class LocalAttribution;
class LocalSocial;
class LocalGamingServices;
class LocalDeviceInfo;

class Services final : public engine::EngineModule {
 public:
  explicit Services(ServicesConfig config = {});
  ~Services() override;
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // Installs the stand-ins into `engine` (replacing any installed before),
  // writing the call log to `logFile` when one is given.
  static Services& Install(engine::Engine& engine, ServicesConfig config,
                           const std::filesystem::path& logFile = {});
  // The executable's way: reads "services.json" from `dataDir`, applies the
  // flags and logs to "services.jsonl" there.
  static Services& Install(engine::Engine& engine, const std::filesystem::path& dataDir,
                           const ServiceOverrides& overrides);
  // The stand-ins of the current engine, or null when none are installed.
  static Services* Current();
  // The same, installing the defaults (logged) when none are; needs an engine.
  static Services& Get();

  ServicesConfig& config() { return config_; }
  CallLog& calls() { return calls_; }
  ServicePump& pump() { return pump_; }
  engine::Random& random() { return random_; }

  IAdMediation& ads();
  IAnalytics& analytics();
  ISecondAnalytics& secondAnalytics();
  IAttribution& attribution();
  ISocial& social();
  IGamingServices& gamingServices();
  IDeviceInfo& device();
  IReview& review();

  // The stand-ins themselves, for what only a test can do to them.
  LocalAdMediation& localAds() { return *ads_; }
  LocalSocial& localSocial() { return *social_; }
  LocalAttribution& localAttribution() { return *attribution_; }
  LocalSecondAnalytics& localSecondAnalytics() { return *secondAnalytics_; }

  int Order() const override { return 50; }
  void OnEarlyUpdate() override;
  void OnFrameEnd() override;
  void OnQuit() override;
  void OnDetach() override;

 private:
  ServicesConfig config_;
  CallLog calls_;
  ServicePump pump_;
  engine::Random random_;
  std::unique_ptr<LocalDeviceInfo> device_;
  std::unique_ptr<LocalAdMediation> ads_;
  std::unique_ptr<LocalAnalytics> analytics_;
  std::unique_ptr<LocalSecondAnalytics> secondAnalytics_;
  std::unique_ptr<LocalAttribution> attribution_;
  std::unique_ptr<LocalSocial> social_;
  std::unique_ptr<LocalGamingServices> gamingServices_;
  std::unique_ptr<LocalReview> review_;
};

}  // namespace sdk
