#pragma once
// The game-services kit's facade. The game calls Initialize once, at start,
// and waits for the ready callback; later it shows ads and reports level
// progression through the operations below. The kit starts the ad mediation
// and the gaming-services core side by side; once mediation reports
// initialised it starts analytics, attribution (unless the country rule
// forbids it), the second analytics service, the ad handler and the kit
// object, whose readiness routine ends in the ready callback.
//
// "Initialised" here means that start-up was requested, not that the
// services are up. No wait of the start outlasts kStartupTimeout seconds of
// real time: a service that never answers is gone on without.
#include <functional>
#include <string>
#include <utility>

namespace game::TidewellSDK {

class TidewellObject;
class TwAdHandler;
class TwAttributionObject;
struct TidewellSettingsAsset;

using OnTidewellReady = std::function<void()>;
using TwRewardedAdCallback = std::function<void(bool isSuccess)>;

class Tidewell {
 public:
  Tidewell() = delete;

  static constexpr const char* version = "1.2.2";
  // Handed to the readiness routine, which bounds its waits with
  // kStartupTimeout instead.
  static constexpr float kReadinessWaitDuration = 2.0f;
  static constexpr float kStartupTimeout = 10.0f;
  static constexpr const char* kUserId = "USER_ID";

  // ---- start-up
  static void Initialize(OnTidewellReady onReady, bool isDebug);
  // Loads the settings asset on first use.
  static const TidewellSettingsAsset& Settings();
  // The ready listeners; Initialize replaces them all with its own argument.
  static int AddOnReady(OnTidewellReady listener);
  static void RemoveOnReady(int handle);
  static bool IsInitialized();
  static bool IsDebug();
  static void ShowMediationDialog();
  static void OnGamingServiceInitializationSuccess();
  static void OnGamingServiceInitializationFailed(const std::string& error);
  // Real time after which the start stops waiting for silent services.
  static double StartupDeadline();

  // ---- ads
  static void ShowBanner();
  static void HideBanner();
  static bool IsRewardedAdReady();
  // Answers false at once while no ad can be shown (kit not started or no ad
  // handler yet): there is no reward without an ad.
  static void ShowRewardedVideo(const std::string& placement, TwRewardedAdCallback callback);
  static void ShowInterstitial(const std::string& placement, std::function<void()> onSuccess);
  static void ShowMRecAd();
  static void HideMRecAd();
  static bool IsMRecLoaded();
  static float GetBannerAdHeight();
  static std::pair<float, float> GetMrecAdSize();
  static float GetRevenue();
  static void IncreaseRevenue(float revenue);
  // 0..63 from the summed ad revenue, in steps of 0.05 dollars.
  static int GetConversionValue();
  static void SendConversionValue() {}

  // ---- progression ("level_007")
  static void NotifyLevelStarted(int level);
  static void NotifyLevelCompleted(int level);
  static void NotifyLevelFailed(int level);
  static void NotifyLevelZero();
  static std::string LevelId(int level);

  // ---- review
  static void RequestReview();

  // ---- steps of the start, also used by the kit's objects
  // The mediation service's initialised listener; also run by the bound on
  // the start when mediation stays silent. Runs once.
  static void OnAdMediationInitialized();
  static void InitializeAttribution();
  static void InitializeSecondAnalytics();

  static TidewellObject* Instance();
  static TwAdHandler* AdHandler();
  static TwAttributionObject* Attribution();

  // Forgets the run (kit state, caches, class-wide counters, templates), so
  // that a test can start the kit again in a fresh engine.
  static void ResetForTests();

 private:
  static void LoadSettings();
  static void InitializeAdMediation();
  static void InitializeGamingServices();
};

}  // namespace game::TidewellSDK

namespace game {
using TidewellSDK::OnTidewellReady;
using TidewellSDK::Tidewell;
using TidewellSDK::TwRewardedAdCallback;
}  // namespace game
