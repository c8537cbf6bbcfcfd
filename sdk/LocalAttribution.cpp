/*
 * Logs attribution calls and sorts each ad impression into sent, cached or dropped by the state at
 * the moment it arrives. The delayed answer of Connect and the impression handler share connected_
 * and cached_: the handler counts up while there is no connection, and a successful answer reports
 * that count and clears it.
 */
#include "sdk/LocalAttribution.h"

#include "sdk/CallLog.h"
#include "sdk/IAdMediation.h"
#include "sdk/ServicePump.h"
#include "sdk/ServicesConfig.h"

namespace sdk {
namespace {

constexpr const char* kService = "attribution";

}  // namespace

IAttributionInstance* LocalAttribution::GetInstance(const std::string& sdkKey) {
  // A key that was given is replaced by the hidden marker, so its text stays out of this entry.
  log_.Call(kService, "getInstance", {{"key", sdkKey.empty() ? "" : CallLog::kHidden}});
  if (sdkKey.empty()) return nullptr;
  hasInstance_ = true;
  return this;
}

void LocalAttribution::SetAppStore(AppStore store) {
  log_.Call(kService, "setAppStore",
            {{"store", store == AppStore::GooglePlay ? "google_play" : "app_store"}});
}

void LocalAttribution::SetEventCachingEnabled(bool enabled) {
  log_.Call(kService, "setEventCaching", {{"enabled", enabled}});
  caching_ = enabled;
}

void LocalAttribution::Connect() {
  log_.Call(kService, "connect");
  if (config_.attribution.mode == ServiceMode::Unready) return;
  pump_.Post(config_.answerDelay, [this] {
    // Read when the answer is due. A failure also ends an earlier connection, but keeps the cached
    // count for the next attempt.
    if (config_.offline || config_.attribution.mode != ServiceMode::Fill) {
      connected_ = false;
      log_.Event(kService, "connectFailed",
                 {{"reason", config_.offline ? "no network" : "refused"}, {"cached", cached_}});
      return;
    }
    connected_ = true;
    // Logged before the reset: two cached impressions give sentCached 2, and then the count starts
    // again from 0.
    log_.Event(kService, "connected", {{"sentCached", cached_}});
    cached_ = 0;
  });
}

void LocalAttribution::SubscribeToMediationImpressions() {
  log_.Call(kService, "subscribeMediationImpressions");
  if (!impressions_.empty()) return;
  auto track = [this](const std::string& adUnit, const AdInfo& info) {
    // Going offline does not clear connected_, so the network is checked for each impression too.
    if (connected_ && !config_.offline) {
      log_.Event(kService, "adRevenue", {{"adUnit", adUnit}, {"revenue", info.revenue}});
    } else if (caching_) {
      ++cached_;
      log_.Event(kService, "adRevenueCached", {{"adUnit", adUnit}, {"revenue", info.revenue}});
    }
  };
  for (AdFormatEvents* format :
       {&mediation_.banner, &mediation_.interstitial, &mediation_.mrec, &mediation_.rewarded})
    impressions_.push_back(format->revenuePaid.Subscribe(track));
}

}  // namespace sdk
