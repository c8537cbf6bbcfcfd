/*
 * Turns each analytics request into a log entry and, for the two requests that expect an answer,
 * posts that answer to the service pump after the configured delay. Initialize starts the fetch
 * whose outcome sets remoteReady_ and fetchFailed_; GetRemoteConfigsValueAsString reads both, so a
 * lookup made before the answer gives the caller's fallback. Timers are separate state, keyed by
 * name. Impressions are reported once SubscribeToMediationImpressions has hooked the revenue
 * events, whether or not Initialize was called.
 */
#include "sdk/LocalAnalytics.h"

#include <cmath>

#include "engine/core/Time.h"
#include "sdk/CallLog.h"
#include "sdk/IAdMediation.h"
#include "sdk/ServicePump.h"
#include "sdk/ServicesConfig.h"

namespace sdk {
namespace {

constexpr const char* kService = "analytics";

}  // namespace

// A value that matches no case falls out of the switch to the last return, so a status added
// without a case here would be logged as "start".
std::string_view ToString(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
  }
  return "start";
}

std::string_view ToString(ResourceFlow flow) {
  return flow == ResourceFlow::Source ? "source" : "sink";
}

std::string_view ToString(AdAction action) {
  switch (action) {
    case AdAction::Clicked:
      return "clicked";
    case AdAction::Show:
      return "show";
    case AdAction::FailedShow:
      return "failed_show";
    case AdAction::RewardReceived:
      return "reward_received";
    case AdAction::Request:
      return "request";
    case AdAction::Loaded:
      return "loaded";
  }
  return "show";
}

std::string_view ToString(AdType type) {
  switch (type) {
    case AdType::Undefined:
      return "undefined";
    case AdType::Video:
      return "video";
    case AdType::RewardedVideo:
      return "rewarded_video";
    case AdType::Playable:
      return "playable";
    case AdType::Interstitial:
      return "interstitial";
    case AdType::OfferWall:
      return "offer_wall";
    case AdType::Banner:
      return "banner";
  }
  return "undefined";
}

std::string_view ToString(TrackingAuthorization answer) {
  switch (answer) {
    case TrackingAuthorization::NotDetermined:
      return "not_determined";
    case TrackingAuthorization::Restricted:
      return "restricted";
    case TrackingAuthorization::Denied:
      return "denied";
    case TrackingAuthorization::Authorized:
      return "authorized";
  }
  return "not_determined";
}

LocalAnalytics::LocalAnalytics(const ServicesConfig& config, CallLog& log, ServicePump& pump,
                               IAdMediation& mediation)
    : config_(config), log_(log), pump_(pump), mediation_(mediation) {}

void LocalAnalytics::Initialize() {
  log_.Call(kService, "initialize");
  // Later calls are logged but post no second fetch, so the ready event comes at most once per
  // object.
  if (startRequested_) return;
  startRequested_ = true;
  // The flag is set before this test, so IsStartRequested turns true even in a mode where no fetch
  // is posted.
  if (config_.analytics.mode == ServiceMode::Unready) return;
  pump_.Post(config_.answerDelay, [this] {
    // Read at answer time, so going offline before the fetch ends is seen.
    if (config_.offline || config_.analytics.mode == ServiceMode::Unready) {
      log_.Event(kService, "remoteConfigsFetchPending", {{"reason", "no network"}});
      return;
    }
    // A failed fetch still counts as ready: code waiting on IsRemoteConfigsReady goes on and then
    // gets its fallbacks.
    fetchFailed_ = config_.analytics.mode == ServiceMode::Fail;
    remoteReady_ = true;
    // With three entries in the remote table, a good fetch logs keys 3 and a failed one logs keys
    // 0.
    log_.Event(kService, "remoteConfigsReady",
               {{"keys", fetchFailed_ ? 0 : config_.analytics.remote.size()},
                {"fetchFailed", fetchFailed_}});
  });
}

void LocalAnalytics::RequestTrackingAuthorization(
    std::function<void(TrackingAuthorization)> answer) {
  log_.Call(kService, "requestTrackingAuthorization");
  // Calling an empty std::function throws, so a request without a callback ends here and posts
  // nothing.
  if (!answer || config_.analytics.mode == ServiceMode::Unready) return;
  // The result is settled at request time, unlike the fetch in Initialize: a mode change during
  // the delay does not alter it, and being offline plays no part.
  TrackingAuthorization result = config_.analytics.mode == ServiceMode::Fail
                                     ? TrackingAuthorization::Denied
                                     : TrackingAuthorization::Authorized;
  // The lambda holds this, so the object must outlive the answers it has posted.
  pump_.Post(config_.answerDelay, [this, answer, result] {
    log_.Event(kService, "trackingAuthorization", {{"answer", ToString(result)}});
    answer(result);
  });
}

void LocalAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
  log_.Call(kService, "progression", {{"status", ToString(status)}, {"id", progression}});
}

void LocalAnalytics::AddDesignEvent(const std::string& eventId) {
  log_.Call(kService, "design", {{"id", eventId}});
}

void LocalAnalytics::AddDesignEvent(const std::string& eventId, float value) {
  log_.Call(kService, "design", {{"id", eventId}, {"value", value}});
}

void LocalAnalytics::AddResourceEvent(ResourceFlow flow, const std::string& currency, float amount,
                                      const std::string& itemType, const std::string& itemId,
                                      const std::map<std::string, std::string>& customFields) {
  nlohmann::ordered_json args = {{"flow", ToString(flow)},
                                 {"currency", currency},
                                 {"amount", amount},
                                 {"itemType", itemType},
                                 {"itemId", itemId}};
  // The "custom" key is left out when there are no fields, rather than logged as an empty object.
  if (!customFields.empty()) args["custom"] = customFields;
  log_.Call(kService, "resource", std::move(args));
}

void LocalAnalytics::AddAdEvent(AdAction action, AdType type, const std::string& network,
                                const std::string& placement) {
  log_.Call(kService, "ad",
            {{"action", ToString(action)},
             {"type", ToString(type)},
             {"network", network},
             {"placement", placement}});
}

void LocalAnalytics::AddAdEvent(AdAction action, AdType type, const std::string& network,
                                const std::string& placement, int64_t durationMs) {
  log_.Call(kService, "ad",
            {{"action", ToString(action)},
             {"type", ToString(type)},
             {"network", network},
             {"placement", placement},
             {"durationMs", durationMs}});
}

void LocalAnalytics::StartTimer(const std::string& name) {
  log_.Call(kService, "startTimer", {{"name", name}});
  // Starting a name that is already in use replaces its timer and discards the time gathered so
  // far.
  timers_[name] = Timer{engine::Time::realtimeSinceStartup(), 0.0, false};
}

// Removes the timer and gives its running time in milliseconds, or 0 for an unknown name. Started
// at 10.0 s, paused at 12.5, resumed at 20.0 and stopped at 21.25, it adds 2.5 and 1.25 and
// returns 3750.
int64_t LocalAnalytics::StopTimer(const std::string& name) {
  log_.Call(kService, "stopTimer", {{"name", name}});
  auto it = timers_.find(name);
  if (it == timers_.end()) return 0;
  // Copied first because erase invalidates the iterator.
  Timer t = it->second;
  timers_.erase(it);
  double seconds = t.accumulated;
  // A paused timer already has its last stretch in accumulated; adding the time since startedAt
  // would count that stretch twice and the pause as well.
  if (!t.paused) seconds += engine::Time::realtimeSinceStartup() - t.startedAt;
  return static_cast<int64_t>(std::llround(seconds * 1000.0));
}

void LocalAnalytics::PauseTimer(const std::string& name) {
  log_.Call(kService, "pauseTimer", {{"name", name}});
  auto it = timers_.find(name);
  // Pausing twice must not add the same stretch again.
  if (it == timers_.end() || it->second.paused) return;
  it->second.accumulated += engine::Time::realtimeSinceStartup() - it->second.startedAt;
  it->second.paused = true;
}

void LocalAnalytics::ResumeTimer(const std::string& name) {
  log_.Call(kService, "resumeTimer", {{"name", name}});
  auto it = timers_.find(name);
  // Resuming a running timer is ignored, since moving startedAt would lose the time since it was
  // set.
  if (it == timers_.end() || !it->second.paused) return;
  it->second.startedAt = engine::Time::realtimeSinceStartup();
  it->second.paused = false;
}

void LocalAnalytics::SetCustomDimension01(const std::string& value) {
  log_.Call(kService, "setCustomDimension01", {{"value", value}});
}

void LocalAnalytics::SetCustomDimension02(const std::string& value) {
  log_.Call(kService, "setCustomDimension02", {{"value", value}});
}

std::string LocalAnalytics::GetRemoteConfigsValueAsString(const std::string& key,
                                                          const std::string& fallback) {
  std::string value = fallback;
  if (remoteReady_ && !fetchFailed_) {
    auto it = config_.analytics.remote.find(key);
    // A key that is in the table wins even if its value is empty; the fallback is for absent keys.
    if (it != config_.analytics.remote.end()) value = it->second;
  }
  log_.Call(kService, "getRemoteConfigValue",
            {{"key", key}, {"default", fallback}, {"value", value}});
  return value;
}

void LocalAnalytics::SubscribeToMediationImpressions() {
  log_.Call(kService, "subscribeMediationImpressions");
  // Held subscriptions mark that this was done before; a second set would report each impression
  // twice.
  if (!impressions_.empty()) return;
  auto report = [this](const std::string& adUnit, const AdInfo& info) {
    log_.Event(kService, "adImpression",
               {{"adUnit", adUnit}, {"format", info.adFormat}, {"revenue", info.revenue}});
  };
  // All four formats share one handler, and the logged format tells them apart. Pointers are used
  // because an initializer list cannot hold references.
  for (AdFormatEvents* format :
       {&mediation_.banner, &mediation_.interstitial, &mediation_.mrec, &mediation_.rewarded})
    impressions_.push_back(format->revenuePaid.Subscribe(report));
}

}  // namespace sdk
