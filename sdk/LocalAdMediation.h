#pragma once
// The ad-mediation stand-in. With mode "fill" ads load and show, rewarded ads
// grant their reward, and every impression pays a plausible revenue drawn from
// the run's seed; "fail" makes loads fail with no fill and shows fail to
// display; "unready" never reports the service initialised. Offline, it starts
// but every load fails for want of a network.
#include <map>
#include <string>

#include "sdk/IAdMediation.h"

namespace engine {
class Random;
}

namespace sdk {

class CallLog;
class ServicePump;
class IDeviceInfo;
struct ServicesConfig;

class LocalAdMediation final : public IAdMediation {
 public:
  static constexpr const char* kNetworkName = "LocalNetwork";

  LocalAdMediation(const ServicesConfig& config, CallLog& log, ServicePump& pump,
                   engine::Random& random, const IDeviceInfo& device);

  std::string PlatformName() const override { return "LocalMediation"; }
  void SetSdkKey(const std::string& key) override;
  void SetUserId(const std::string& userId) override;
  void InitializeSdk() override;
  bool IsInitialized() const override { return initialized_; }
  bool HasUserConsent() const override;
  std::string ConfigurationCountryCode() const override;
  void ShowMediationDebugger() override;
  float GetAdaptiveBannerHeight(float width) const override;
  float ScreenDensity() const override;

  void LoadRewardedAd(const std::string& adUnit) override;
  bool IsRewardedAdReady(const std::string& adUnit) const override;
  void ShowRewardedAd(const std::string& adUnit, const std::string& placement) override;

  void LoadInterstitial(const std::string& adUnit) override;
  bool IsInterstitialReady(const std::string& adUnit) const override;
  void ShowInterstitial(const std::string& adUnit, const std::string& placement) override;

  void CreateBanner(const std::string& adUnit, AdViewPosition position) override;
  void SetBannerBackgroundColor(const std::string& adUnit, AdColor color) override;
  void StartBannerAutoRefresh(const std::string& adUnit) override;
  void ShowBanner(const std::string& adUnit) override;
  void HideBanner(const std::string& adUnit) override;
  AdRect GetBannerLayout(const std::string& adUnit) const override;

  void CreateMRec(const std::string& adUnit, AdViewPosition position) override;
  void ShowMRec(const std::string& adUnit) override;
  void HideMRec(const std::string& adUnit) override;

  bool IsBannerShown(const std::string& adUnit) const;

 private:
  enum class Format { Rewarded, Interstitial, Banner, MRec };
  struct Unit {
    bool loading = false;
    bool ready = false;
    bool shown = false;
    bool impressionPaid = false;  // since it was last shown
    AdViewPosition position = AdViewPosition::Centered;
  };

  AdFormatEvents& EventsOf(Format f);
  static const char* FormatName(Format f);
  static const char* ServiceEventPrefix(Format f);
  // Why a load would fail now, if it would.
  bool LoadFails(AdError* error) const;
  void Load(Format f, const std::string& adUnit);
  void ShowFullscreen(Format f, const std::string& adUnit, const std::string& placement);
  void ShowView(Format f, const std::string& adUnit);
  AdInfo MakeInfo(Format f, const std::string& adUnit, const std::string& placement) const;
  double DrawRevenue(Format f);
  void Answer(Format f, const char* event, const std::string& adUnit, const AdInfo& info);

  const ServicesConfig& config_;
  CallLog& log_;
  ServicePump& pump_;
  engine::Random& random_;
  const IDeviceInfo& device_;
  bool initializing_ = false;
  bool initialized_ = false;
  std::map<std::string, Unit> units_[4];
};

}  // namespace sdk
