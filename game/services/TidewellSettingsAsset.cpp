#include "game/services/TidewellSettingsAsset.h"

#include <initializer_list>

#include "engine/core/Log.h"
#include "engine/storage/Json.h"

namespace game::TidewellSDK {

namespace {

void WarnUnknown(const std::filesystem::path& file, const nlohmann::json& object,
                 const std::string& where, std::initializer_list<const char*> known) {
  if (!object.is_object()) return;
  for (auto it = object.begin(); it != object.end(); ++it) {
    bool found = false;
    for (const char* k : known) found = found || it.key() == k;
    if (!found)
      engine::log::Warn("TW--> {}: unknown key \"{}{}\" ignored", file.string(), where, it.key());
  }
}

constexpr std::initializer_list<const char*> kPlatformKeys = {
    "AnalyticsGameKey", "AnalyticsGameSecret",  "AttributionSDKKey",
    "BannerAdUnitId",   "InterstitialAdUnitId", "RewardedVideoAdUnitId"};

}  // namespace

void from_json(const nlohmann::json& j, TwSettingsType& s) {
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
  s.Android = j.value("Android", d.Android);
  s.iOS = j.value("iOS", d.iOS);
}

engine::Result<TidewellSettingsAsset> TidewellSettingsAsset::Read(
    const std::filesystem::path& file) {
  using R = engine::Result<TidewellSettingsAsset>;
  engine::Result<nlohmann::json> raw = engine::ReadJsonFile<nlohmann::json>(file);
  if (!raw) return R::Failure(raw.error);
  if (!raw.value.is_object()) return R::Failure(file.string() + ": expected one JSON object");
  WarnUnknown(file, raw.value, "",
              {"SocialAppID", "SocialAppClientToken", "AdMediationSDKKey", "SubmitFpsCritical",
               "SubmitFpsAverage", "FpsCriticalThreshold", "Android", "iOS"});
  for (const char* platform : {"Android", "iOS"}) {
    auto it = raw.value.find(platform);
    if (it != raw.value.end()) WarnUnknown(file, *it, std::string(platform) + ".", kPlatformKeys);
  }
  try {
    return R::Success(raw.value.get<TidewellSettingsAsset>());
  } catch (const std::exception& e) {
    return R::Failure(engine::detail::DescribeJsonError(file, e));
  }
}

}  // namespace game::TidewellSDK
