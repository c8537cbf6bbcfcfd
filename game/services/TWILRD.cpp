/*
 * Passes ad revenue on to the analytics service. ListenForImpressions subscribes to the revenue
 * events of four ad formats, and each paid impression then goes through SendImpressionEvent.
 * Attribution is served by a separate subscription on its own instance. The listeners and the flag
 * that guards them live in a GameContext slot, and Reset clears both.
 */
#include "game/services/TWILRD.h"

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/core/GameContext.h"
#include "game/services/Tidewell.h"
#include "game/services/TwAttributionObject.h"
#include "sdk/IAdMediation.h"
#include "sdk/IAttribution.h"
#include "sdk/ISecondAnalytics.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {
namespace {

struct Impressions {
  bool subscribed = false;
  std::vector<engine::Subscription> listeners;
};

Impressions& Run() {
  return GameContext::Current().Slot<Impressions>();
}

std::vector<engine::Subscription>& Listeners() {
  return Run().listeners;
}

}  // namespace

void TWILRD::ListenForImpressions() {
  // A second round of subscriptions would report each impression twice.
  if (Run().subscribed) return;
  sdk::Services* services = sdk::Services::Current();
  if (!services) return;
  // Set only once services exist, so a call made too early can be repeated.
  Run().subscribed = true;
  sdk::IAdMediation& ads = services->ads();
  for (sdk::AdFormatEvents* format : {&ads.banner, &ads.interstitial, &ads.mrec, &ads.rewarded}) {
    Listeners().push_back(
        format->revenuePaid.Subscribe([](const std::string& adUnit, const sdk::AdInfo& info) {
          SendImpressionEvent(adUnit, info);
        }));
  }
}

void TWILRD::ListenImpressionForAttribution() {
  TwAttributionObject* attribution = Tidewell::Attribution();
  if (!attribution) return;
  if (sdk::IAttributionInstance* instance = attribution->GetInstance())
    instance->SubscribeToMediationImpressions();
}

void TWILRD::SendImpressionEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo) {
  sdk::Services* services = sdk::Services::Current();
  if (!services) return;
  // The currency is a fixed label and nothing is converted, so the revenue must already be in
  // dollars: 0.012 goes out as 0.012.
  std::vector<sdk::EventParameter> parameters = {
      {"ad_platform", services->ads().PlatformName()},
      {"ad_source", adInfo.networkName},
      {"ad_unit_name", adUnitId},
      {"ad_format", adInfo.adFormat},
      {"value", adInfo.revenue},
      {"currency", std::string("USD")},
      {"country", services->ads().ConfigurationCountryCode()},
  };
  sdk::ISecondAnalytics& second = services->secondAnalytics();
  if (!second.HasDefaultApp()) return;
  second.LogEvent("ad_impression", parameters);
  engine::log::Info("TW--> ad_impression sent for {}", adUnitId);
}

void TWILRD::SendConversionPostback(const std::string& data) {
  sdk::Services* services = sdk::Services::Current();
  if (!services) return;
  services->secondAnalytics().LogEvent("skadnetwork_conversion", {{"postback_data", data}});
  engine::log::Info("TW--> skadnetwork_conversion sent: {}", data);
}

void TWILRD::Reset() {
  // Cleared together with the listeners; left set, it would stop ListenForImpressions from
  // subscribing again.
  Run().subscribed = false;
  Listeners().clear();
}

}  // namespace game::TidewellSDK
