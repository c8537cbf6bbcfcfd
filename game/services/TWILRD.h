#pragma once
// Forwards the mediation service's paid impressions: to the second analytics
// service as "ad_impression" events, and to the attribution service through
// its own impression subscription.
#include <string>

namespace sdk {
struct AdInfo;
}

namespace game::TidewellSDK {

class TWILRD {
 public:
  TWILRD() = delete;

  // Once per run: later calls do nothing.
  static void ListenForImpressions();
  static void ListenImpressionForAttribution();
  static void SendImpressionEvent(const std::string& adUnitId, const sdk::AdInfo& adInfo);
  static void SendConversionPostback(const std::string& data);

  static void Reset();
};

}  // namespace game::TidewellSDK
