#pragma once
// The kit's settings asset, "Tidewell/TidewellSettings" (a JSON file under
// assets/). The SDK keys in it are configuration, never logged.
#include <filesystem>

#include "engine/storage/Result.h"
#include "game/services/TwSettingsType.h"

namespace game::TidewellSDK {

struct TidewellSettingsAsset {
  static constexpr const char* kResourcePath = "Tidewell/TidewellSettings";

  std::string SocialAppID;
  std::string SocialAppClientToken;
  std::string AdMediationSDKKey;
  bool SubmitFpsCritical = true;
  bool SubmitFpsAverage = true;
  float FpsCriticalThreshold = 20.0f;
  TwSettingsType Android;
  TwSettingsType iOS;

  // Reads the asset file. Unknown keys are reported and ignored; a missing,
  // damaged or mistyped file is an error naming the file and the problem.
  static engine::Result<TidewellSettingsAsset> Read(const std::filesystem::path& file);
};

}  // namespace game::TidewellSDK
