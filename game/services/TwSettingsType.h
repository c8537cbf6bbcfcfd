#pragma once
// One platform's identifiers in the kit's settings asset.
#include <string>

namespace game::TidewellSDK {

struct TwSettingsType {
  std::string AnalyticsGameKey;
  std::string AnalyticsGameSecret;
  std::string AttributionSDKKey;
  std::string BannerAdUnitId;
  std::string InterstitialAdUnitId;
  std::string RewardedVideoAdUnitId;
};

}  // namespace game::TidewellSDK
