#pragma once
// The ad-mediation service: start-up, consent, and rewarded, interstitial,
// banner and MREC ads. Every answer comes later, on the main thread, through
// the events below; nothing is answered inside the call that asked.
#include <string>

#include "sdk/AdTypes.h"

namespace sdk {

class IAdMediation {
 public:
  virtual ~IAdMediation() = default;

  virtual std::string PlatformName() const = 0;
  virtual void SetSdkKey(const std::string& key) = 0;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;
  virtual bool HasUserConsent() const = 0;
  // The country of the service's configuration (its own guess, not the device's).
  virtual std::string ConfigurationCountryCode() const = 0;
  // The service's debugging screen.
  virtual void ShowMediationDebugger() = 0;
  // Height in pixels of an adaptive banner for `width` pixels (-1: full width).
  virtual float GetAdaptiveBannerHeight(float width) const = 0;
  // Pixels per density-independent pixel.
  virtual float ScreenDensity() const = 0;

  virtual void LoadRewardedAd(const std::string& adUnit) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnit) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnit, const std::string& placement) = 0;

  virtual void LoadInterstitial(const std::string& adUnit) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnit) const = 0;
  virtual void ShowInterstitial(const std::string& adUnit, const std::string& placement) = 0;

  virtual void CreateBanner(const std::string& adUnit, AdViewPosition position) = 0;
  virtual void SetBannerBackgroundColor(const std::string& adUnit, AdColor color) = 0;
  virtual void StartBannerAutoRefresh(const std::string& adUnit) = 0;
  virtual void ShowBanner(const std::string& adUnit) = 0;
  virtual void HideBanner(const std::string& adUnit) = 0;
  virtual AdRect GetBannerLayout(const std::string& adUnit) const = 0;

  virtual void CreateMRec(const std::string& adUnit, AdViewPosition position) = 0;
  virtual void ShowMRec(const std::string& adUnit) = 0;
  virtual void HideMRec(const std::string& adUnit) = 0;

  engine::Event<> sdkInitialized;
  AdFormatEvents rewarded;
  AdFormatEvents interstitial;
  AdFormatEvents banner;
  AdFormatEvents mrec;
};

}  // namespace sdk
