/*
 * Declares an analytics service that works through a borrowed config, log, pump and ad mediation.
 * Its own state is the progress of the remote fetch, the named timers and the impression
 * subscriptions, and these three groups do not depend on each other.
 */
#pragma once
// The analytics stand-in. Its remote configuration (the "remote" table of the
// config) becomes ready one answer delay after Initialize; with mode "fail"
// the fetch fails and the configuration is ready but empty; "unready" or
// offline, it never becomes ready. Timers run on real time.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "sdk/IAnalytics.h"

namespace sdk {

class CallLog;
class ServicePump;
class IAdMediation;
struct ServicesConfig;

class LocalAnalytics final : public IAnalytics {
 public:
  LocalAnalytics(const ServicesConfig& config, CallLog& log, ServicePump& pump,
                 IAdMediation& mediation);

  void Initialize() override;
  // True from the first Initialize on, whatever becomes of the fetch.
  bool IsStartRequested() const override { return startRequested_; }
  void RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> answer) override;

  void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;
  void AddDesignEvent(const std::string& eventId) override;
  void AddDesignEvent(const std::string& eventId, float value) override;
  void AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                        const std::string& itemType, const std::string& itemId,
                        const std::map<std::string, std::string>& customFields) override;
  void AddAdEvent(AdAction action, AdType type, const std::string& network,
                  const std::string& placement) override;
  void AddAdEvent(AdAction action, AdType type, const std::string& network,
                  const std::string& placement, int64_t durationMs) override;

  void StartTimer(const std::string& name) override;
  int64_t StopTimer(const std::string& name) override;
  void PauseTimer(const std::string& name) override;
  void ResumeTimer(const std::string& name) override;

  void SetCustomDimension01(const std::string& value) override;
  void SetCustomDimension02(const std::string& value) override;

  // Also true after a failed fetch, so it means the answer has come, not that values were loaded.
  bool IsRemoteConfigsReady() const override { return remoteReady_; }
  std::string GetRemoteConfigsValueAsString(const std::string& key,
                                            const std::string& fallback) override;

  void SubscribeToMediationImpressions() override;

 private:
  // The running time is accumulated plus, unless paused, the time since startedAt. Both are in
  // seconds.
  struct Timer {
    // Start of the current running stretch; it has no meaning while paused.
    double startedAt = 0.0;
    double accumulated = 0.0;
    bool paused = false;
  };

  // A reference, not a copy: the config must outlive this object, and a changed mode or offline
  // flag is seen at the next read.
  const ServicesConfig& config_;
  CallLog& log_;
  ServicePump& pump_;
  IAdMediation& mediation_;
  bool startRequested_ = false;
  bool remoteReady_ = false;
  // Says something only once remoteReady_ is true.
  bool fetchFailed_ = false;
  std::map<std::string, Timer> timers_;
  // Being non-empty also serves as the mark that the subscription was made.
  std::vector<engine::Subscription> impressions_;
};

}  // namespace sdk
