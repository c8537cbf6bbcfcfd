#pragma once
// Starts the analytics service. Where the country rule applies and the game
// runs on iOS, it first asks for tracking authorisation and starts the
// service on any of the four answers.
#include "engine/core/Component.h"

namespace sdk {
enum class TrackingAuthorization;
}

namespace game::TidewellSDK {

class TwAnalyticsInitializer : public engine::Component {
 public:
  void Initialize();
  void OnTrackingAuthorization(sdk::TrackingAuthorization answer);

 private:
  static void StartAnalytics();
};

}  // namespace game::TidewellSDK
