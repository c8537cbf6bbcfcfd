#pragma once
// The kit's owner of advertising: loads and reloads the rewarded video, the
// interstitial and the banner, turns the mediation service's callbacks into
// the rewarded result (the first of reward, hide or display failure decides
// it, exactly once), counts paid impressions and their revenue, and reports
// ad events to analytics. Failed loads are retried after 2, 4, 8, 16, 32 and
// then 64 seconds, without end.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "game/services/Tidewell.h"
#include "game/services/TidewellSettingsAsset.h"

namespace sdk {
struct AdInfo;
struct AdError;
}  // namespace sdk

namespace game::TidewellSDK {

class TwAdHandler : public engine::Component {
 public:
  // The handler's own MREC unit; the settings asset has none.
  static constexpr const char* kMrecAdUnitId = "local-mrec-android";
  // The stored count of ads watched stops here (every value above 300 reads the same).
  static constexpr int MAX_AD_WATCH_COUNT = 1'000'000;

  void Initialize(const TidewellSettingsAsset& settings);

  void LoadRewardedAd();
  void LoadInterstitialAd();
  void LoadBannerAd();
  void ShowBanner();
  void HideBanner();
  bool IsRewardedAdReady() const;
  // Without a ready video nothing happens and `callback` is never called.
  void ShowRewardedVideo(const std::string& placement, TwRewardedAdCallback callback);
  void ShowInterstitial(const std::string& placement, std::function<void()> onSuccess);
  void ToggleMRec(bool show);
  void LoadMRecAd();
  bool IsMRecLoaded() const { return isMRecLoaded_; }

  // The adaptive banner's height in density-independent pixels.
  float GetBannerHeight() const;
  // (300, 250) scaled by the screen density; density 1 when the dpi is 0.
  static std::pair<float, float> GetMrecSize();
  static void IncreaseAdWatchCount();
  // 0..7 from the number of paid impressions.
  static int GetAdConversionValue();
  // Seconds before the next load after `attempt` failures in a row.
  static float RetryDelay(int attempt);

  int interstitialRetryAttempt() const { return interstitialRetryAttempt_; }
  int rewardedVideoRetryAttempt() const { return rewardedVideoRetryAttempt_; }
  const std::string& currentRewardedAdPlacement() const { return currentRewardedAdPlacement_; }
  static bool HasPendingRewardedCallback();
  static void ResetPendingCallback();

  void OnApplicationPause(bool paused) override;

 private:
  void SubscribeCallbacks();
  void OnRewardedLoadFailed();
  void OnRewardedDisplayFailed(const sdk::AdInfo& info);
  void OnRewardedReceivedReward(const sdk::AdInfo& info);
  void OnRewardedHidden(const sdk::AdInfo& info);
  void OnInterstitialLoadFailed();
  void OnInterstitialHidden(const sdk::AdInfo& info);
  static void OnRevenuePaid(const sdk::AdInfo& info);
  // Invokes and clears the pending rewarded callback, if any.
  static void AnswerRewarded(bool success);

  int interstitialRetryAttempt_ = 0;
  int rewardedVideoRetryAttempt_ = 0;
  std::string bannerAdUnitId;
  std::string interstitialAdUnitId;
  std::string rewardedVideoAdUnitId;
  std::string mrecAdUnitId;
  std::string currentRewardedAdPlacement_ = "Rewarded";
  std::string CurrentInterstitialAdPlacement = "InterStitial";
  TidewellSettingsAsset settings_;
  std::function<void()> onInterstitialShowSuccess;
  bool isMRecLoaded_ = false;
};

}  // namespace game::TidewellSDK
