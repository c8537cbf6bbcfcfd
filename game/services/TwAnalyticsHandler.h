#pragma once
// Reserved for the kit's analytics helpers, which live in Tidewell for now.
namespace game::TidewellSDK {

class TwAnalyticsHandler {};

}  // namespace game::TidewellSDK
