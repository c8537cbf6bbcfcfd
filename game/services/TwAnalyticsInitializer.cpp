/*
 * Starts analytics either at once or from the answer to the tracking request; both paths end in
 * StartAnalytics.
 */
#include "game/services/TwAnalyticsInitializer.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "game/services/CountryCode.h"
#include "sdk/IAnalytics.h"
#include "sdk/IDeviceInfo.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {

void TwAnalyticsInitializer::Initialize() {
  const bool noAttribution = CountryCode::IsInNoAttributionCountries();
  sdk::Services& services = sdk::Services::Get();
  if (noAttribution && services.device().Platform() == sdk::DevicePlatform::IOS) {
    // The answer may arrive after this component is gone. The Ref then yields null, and the static
    // StartAnalytics still runs without an object.
    engine::Ref<TwAnalyticsInitializer> self(this);
    services.analytics().RequestTrackingAuthorization([self](sdk::TrackingAuthorization answer) {
      if (TwAnalyticsInitializer* listener = self.get())
        listener->OnTrackingAuthorization(answer);
      else
        StartAnalytics();
    });
    // Leaves the start to the callback, so the service does not run before the player has
    // answered.
    return;
  }
  StartAnalytics();
}

void TwAnalyticsInitializer::OnTrackingAuthorization(sdk::TrackingAuthorization answer) {
  // Analytics runs whatever the player answered; the answer only limits what
  // the service may track.
  engine::log::Info("TW--> Tracking authorisation: {}", sdk::ToString(answer));
  StartAnalytics();
}

void TwAnalyticsInitializer::StartAnalytics() {
  // Looked up again and checked, because the services may have gone while the answer was awaited.
  if (sdk::Services* services = sdk::Services::Current()) services->analytics().Initialize();
}

}  // namespace game::TidewellSDK
