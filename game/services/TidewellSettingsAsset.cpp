/*
 * Reads the kit's settings from a JSON file into a TidewellSettingsAsset. Read first checks that
 * the root is an object, then warns about unknown keys at the top and inside the platform blocks,
 * and last converts through the two from_json functions. A failure comes back as a Result with a
 * message, which the caller must check before using the value.
 */
#include "game/services/TidewellSettingsAsset.h"

#include "engine/storage/JsonReader.h"

namespace game::TidewellSDK {

namespace {

// Keys the kit does not know are warned about and ignored, as the kit does.
const engine::JsonReadPolicy kPolicy = engine::JsonReadPolicy::Warn("TW--> ");

}  // namespace

void from_json(const nlohmann::json& j, TwSettingsType& s) {
  // A default-made object supplies the fallbacks, so a missing key keeps the default declared in
  // the struct. A key that is present with the wrong type makes value() throw instead.
  const TwSettingsType d;
  s.AnalyticsGameKey = j.value("AnalyticsGameKey", d.AnalyticsGameKey);
  s.AnalyticsGameSecret = j.value("AnalyticsGameSecret", d.AnalyticsGameSecret);
  s.AttributionSDKKey = j.value("AttributionSDKKey", d.AttributionSDKKey);
  s.BannerAdUnitId = j.value("BannerAdUnitId", d.BannerAdUnitId);
  s.InterstitialAdUnitId = j.value("InterstitialAdUnitId", d.InterstitialAdUnitId);
  s.RewardedVideoAdUnitId = j.value("RewardedVideoAdUnitId", d.RewardedVideoAdUnitId);
}

void from_json(const nlohmann::json& j, TidewellSettingsAsset& s) {
  const TidewellSettingsAsset d;
  s.SocialAppID = j.value("SocialAppID", d.SocialAppID);
  s.SocialAppClientToken = j.value("SocialAppClientToken", d.SocialAppClientToken);
  s.AdMediationSDKKey = j.value("AdMediationSDKKey", d.AdMediationSDKKey);
  s.SubmitFpsCritical = j.value("SubmitFpsCritical", d.SubmitFpsCritical);
  s.SubmitFpsAverage = j.value("SubmitFpsAverage", d.SubmitFpsAverage);
  s.FpsCriticalThreshold = j.value("FpsCriticalThreshold", d.FpsCriticalThreshold);
  // Converts the nested block through the overload above; a missing platform gets a default block.
  s.Android = j.value("Android", d.Android);
  s.iOS = j.value("iOS", d.iOS);
}

engine::Result<TidewellSettingsAsset> TidewellSettingsAsset::Read(
    const std::filesystem::path& file) {
  using R = engine::Result<TidewellSettingsAsset>;
  engine::Result<nlohmann::json> raw = engine::ReadJsonFile<nlohmann::json>(file);
  if (!raw) return R::Failure(raw.error);
  // Needed before the key checks and the conversion, which both expect named members; a file
  // holding [] stops here.
  if (!raw.value.is_object()) return R::Failure(file.string() + ": expected one JSON object");
  engine::JsonReader(file, raw.value, "", kPolicy)
      .CheckKeys({"SocialAppID", "SocialAppClientToken", "AdMediationSDKKey", "SubmitFpsCritical",
                  "SubmitFpsAverage", "FpsCriticalThreshold", "Android", "iOS"});
  for (const char* platform : {"Android", "iOS"}) {
    auto it = raw.value.find(platform);
    // A platform that is no object fails below, with its type named.
    if (it != raw.value.end() && it->is_object())
      engine::JsonReader(file, *it, platform, kPolicy)
          .CheckKeys({"AnalyticsGameKey", "AnalyticsGameSecret", "AttributionSDKKey",
                      "BannerAdUnitId", "InterstitialAdUnitId", "RewardedVideoAdUnitId"});
  }
  // The conversion reports a wrong type by throwing. Catching it here keeps the exception from the
  // caller, and no half-filled settings are returned.
  try {
    return R::Success(raw.value.get<TidewellSettingsAsset>());
  } catch (const std::exception& e) {
    return R::Failure(engine::detail::DescribeJsonError(file, e));
  }
}

}  // namespace game::TidewellSDK
