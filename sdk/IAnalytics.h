#pragma once
// The analytics service with remote configuration: progression, design,
// resource and ad events, named timers, two custom dimensions, and remote
// configuration values read by key with a default.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace sdk {

enum class ProgressionStatus { Start, Complete, Fail };
enum class ResourceFlow { Source, Sink };
enum class AdAction { Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };
enum class TrackingAuthorization { NotDetermined, Restricted, Denied, Authorized };

std::string_view ToString(ProgressionStatus status);
std::string_view ToString(ResourceFlow flow);
std::string_view ToString(AdAction action);
std::string_view ToString(AdType type);
std::string_view ToString(TrackingAuthorization answer);

class IAnalytics {
 public:
  virtual ~IAnalytics() = default;

  // Starts the service; its remote configuration becomes ready later.
  virtual void Initialize() = 0;
  // True once Initialize has been called.
  virtual bool IsStartRequested() const = 0;
  // Asks the player for tracking authorisation (iOS); the answer comes later.
  virtual void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) = 0;

  virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
  virtual void AddDesignEvent(const std::string& eventId) = 0;
  virtual void AddDesignEvent(const std::string& eventId, float value) = 0;
  virtual void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                const std::string& itemType, const std::string& itemId,
                                const std::map<std::string, std::string>& customFields) = 0;
  virtual void AddAdEvent(AdAction action, AdType type, const std::string& network,
                          const std::string& placement) = 0;
  virtual void AddAdEvent(AdAction action, AdType type, const std::string& network,
                          const std::string& placement, int64_t durationMs) = 0;

  virtual void StartTimer(const std::string& name) = 0;
  // Milliseconds the timer ran, without its pauses; 0 for a timer never started.
  virtual int64_t StopTimer(const std::string& name) = 0;
  virtual void PauseTimer(const std::string& name) = 0;
  virtual void ResumeTimer(const std::string& name) = 0;

  virtual void SetCustomDimension01(const std::string& value) = 0;
  virtual void SetCustomDimension02(const std::string& value) = 0;

  virtual bool IsRemoteConfigsReady() const = 0;
  // The remote value of `key` as text; `fallback` when the key is missing or
  // the configuration is not ready.
  virtual std::string GetRemoteConfigsValueAsString(const std::string& key,
                                                    const std::string& fallback) = 0;

  // Has the service report the ad-mediation service's impressions itself.
  virtual void SubscribeToMediationImpressions() = 0;
};

}  // namespace sdk
