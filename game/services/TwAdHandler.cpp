/*
 * Runs as a cycle driven by the mediation service's events: Initialize subscribes and requests the
 * first ads, and later hide and failure callbacks request the next ones. A show call stores the
 * placement name first, because the display and hide callbacks use it to start and stop the
 * analytics timer. The waiting rewarded callback lives in a per-run slot instead of the object,
 * and is called from AnswerRewarded alone. Paid impressions raise a stored counter, which
 * GetAdConversionValue turns into a small number. Where the service lookup yields null, the work
 * that needs it is skipped.
 */
#include "game/services/TwAdHandler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameContext.h"
#include "game/core/SavedNumbers.h"
#include "game/services/TWILRD.h"
#include "game/services/TwConstants.h"
#include "sdk/IAdMediation.h"
#include "sdk/IAnalytics.h"
#include "sdk/IDeviceInfo.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {
namespace {

sdk::Services* Svc() {
  return sdk::Services::Current();
}

// Pixels per density-independent pixel, with Android's 160 dpi as the baseline: 320 dpi gives 2.
// Without services, or with a dpi of 0, the scale is 1, so GetBannerHeight does not divide by
// zero.
float DensityScale() {
  sdk::Services* services = Svc();
  const float dpi = services ? services->device().ScreenDpi() : 0.0f;
  return dpi != 0.0f ? dpi / 160.0f : 1.0f;
}

// For events without a duration. The Show events carry one, so the two hidden handlers send those
// themselves.
void AdEvent(sdk::AdAction action, sdk::AdType type, const sdk::AdInfo& info) {
  if (sdk::Services* services = Svc())
    services->analytics().AddAdEvent(action, type, info.networkName, info.placement);
}

// The rewarded video's answer waits for the run's next reward or close.
struct PendingRewarded {
  TwRewardedAdCallback rewardedAdSuccessCallback;
};

// Kept per run and outside the handler, so the static methods can reach it without an object.
PendingRewarded& Pending() {
  return GameContext::Current().Slot<PendingRewarded>();
}

}  // namespace

void TwAdHandler::Initialize(const TidewellSettingsAsset& settings) {
  settings_ = settings;
  if (sdk::Services* services = Svc()) services->analytics().SubscribeToMediationImpressions();
  TWILRD::ListenForImpressions();
  TWILRD::ListenImpressionForAttribution();
  // Subscribed before the first load requests below, so that their answers find a listener.
  SubscribeCallbacks();
  // The unit ids must be set before the Load calls, which read them from these members.
  bannerAdUnitId = settings_.Android.BannerAdUnitId;
  interstitialAdUnitId = settings_.Android.InterstitialAdUnitId;
  rewardedVideoAdUnitId = settings_.Android.RewardedVideoAdUnitId;
  mrecAdUnitId = kMrecAdUnitId;
  LoadInterstitialAd();
  LoadRewardedAd();
  LoadBannerAd();
  engine::DontDestroyOnLoad(&gameObject());
  engine::log::Info("TW--> init adHandler ");
}

void TwAdHandler::SubscribeCallbacks() {
  sdk::Services* services = Svc();
  if (!services) return;
  sdk::IAdMediation& ads = services->ads();
  using Info = const sdk::AdInfo&;
  using Unit = const std::string&;

  auto& rv = ads.rewarded;
  // A successful load ends the failure streak, so the next failure waits 2 seconds again.
  Own(rv.loaded.Subscribe([this](Unit, Info) { rewardedVideoRetryAttempt_ = 0; }, this));
  Own(rv.loadFailed.Subscribe([this](Unit, const sdk::AdError&) { OnRewardedLoadFailed(); }, this));
  // The timer starts when the video is displayed, not when it is requested, so waiting time is
  // left out of the duration. It is keyed by the placement stored in ShowRewardedVideo.
  Own(rv.displayed.Subscribe(
      [this](Unit, Info) {
        if (sdk::Services* s = Svc()) s->analytics().StartTimer(currentRewardedAdPlacement_);
      },
      this));
  Own(rv.displayFailed.Subscribe(
      [this](Unit, const sdk::AdError&, Info info) { OnRewardedDisplayFailed(info); }, this));
  Own(rv.clicked.Subscribe(
      [](Unit, Info info) { AdEvent(sdk::AdAction::Clicked, sdk::AdType::RewardedVideo, info); },
      this));
  Own(rv.receivedReward.Subscribe(
      [this](Unit, const sdk::AdReward&, Info info) { OnRewardedReceivedReward(info); }, this));
  Own(rv.hidden.Subscribe([this](Unit, Info info) { OnRewardedHidden(info); }, this));
  Own(rv.revenuePaid.Subscribe([](Unit, Info info) { OnRevenuePaid(info); }, this));

  auto& in = ads.interstitial;
  Own(in.loaded.Subscribe([this](Unit, Info) { interstitialRetryAttempt_ = 0; }, this));
  Own(in.loadFailed.Subscribe([this](Unit, const sdk::AdError&) { OnInterstitialLoadFailed(); },
                              this));
  Own(in.displayed.Subscribe(
      [this](Unit, Info) {
        // Success means that the ad came on screen, not that it was closed. The callback stays
        // stored until the next ShowInterstitial replaces it.
        if (onInterstitialShowSuccess) onInterstitialShowSuccess();
        if (sdk::Services* s = Svc()) s->analytics().StartTimer(CurrentInterstitialAdPlacement);
      },
      this));
  Own(in.displayFailed.Subscribe(
      [this](Unit, const sdk::AdError&, Info info) {
        // The duration is discarded, because a failed show is reported without one.
        if (sdk::Services* s = Svc()) s->analytics().StopTimer(CurrentInterstitialAdPlacement);
        LoadInterstitialAd();
        AdEvent(sdk::AdAction::FailedShow, sdk::AdType::Interstitial, info);
      },
      this));
  Own(in.clicked.Subscribe(
      [](Unit, Info info) { AdEvent(sdk::AdAction::Clicked, sdk::AdType::Interstitial, info); },
      this));
  Own(in.hidden.Subscribe([this](Unit, Info info) { OnInterstitialHidden(info); }, this));
  Own(in.revenuePaid.Subscribe([](Unit, Info info) { OnRevenuePaid(info); }, this));

  // The banner is refreshed by the service itself, so a failed load is not retried here.
  Own(ads.banner.loaded.Subscribe([this](Unit, Info) { GetBannerHeight(); }, this));
  Own(ads.banner.revenuePaid.Subscribe([](Unit, Info info) { OnRevenuePaid(info); }, this));
}

// Doubles the wait by shifting: attempt 1 gives 2 seconds, attempt 3 gives 8 and attempt 6 gives
// 64. The clamp holds longer streaks at 64 and keeps the shift count within the width of an int.
float TwAdHandler::RetryDelay(int attempt) {
  return static_cast<float>(1 << std::clamp(attempt, 0, 6));
}

void TwAdHandler::OnRewardedLoadFailed() {
  // Raised before the delay is computed, so the first failure waits 2 seconds and not the 1 second
  // of attempt 0.
  ++rewardedVideoRetryAttempt_;
  After(RetryDelay(rewardedVideoRetryAttempt_), [this] { LoadRewardedAd(); });
}

void TwAdHandler::OnInterstitialLoadFailed() {
  // A separate streak from the rewarded video's, so failures of one format do not lengthen the
  // wait of the other.
  ++interstitialRetryAttempt_;
  After(RetryDelay(interstitialRetryAttempt_), [this] { LoadInterstitialAd(); });
}

bool TwAdHandler::HasPendingRewardedCallback() {
  return static_cast<bool>(Pending().rewardedAdSuccessCallback);
}

// Drops the waiting callback without calling it, unlike AnswerRewarded, so whoever asked for the
// video gets no answer.
void TwAdHandler::ResetPendingCallback() {
  Pending().rewardedAdSuccessCallback = nullptr;
}

// The first outcome takes the callback, and later ones for the same video stop at the check below.
// With a reward followed by a hide, the reward answers true and the hide's false finds nothing
// left to answer.
void TwAdHandler::AnswerRewarded(bool success) {
  if (!Pending().rewardedAdSuccessCallback) return;
  // Cleared first: the callback may ask for the next video.
  TwRewardedAdCallback callback = std::move(Pending().rewardedAdSuccessCallback);
  // A moved-from std::function is in an unspecified state, so it is emptied explicitly. Otherwise
  // the check above could still see a callback.
  Pending().rewardedAdSuccessCallback = nullptr;
  callback(success);
}

void TwAdHandler::OnRewardedDisplayFailed(const sdk::AdInfo& info) {
  if (sdk::Services* s = Svc()) s->analytics().StopTimer(currentRewardedAdPlacement_);
  // Requested before the answer, so a callback that wants another video runs with the next load
  // already asked for.
  LoadRewardedAd();
  AnswerRewarded(false);
  AdEvent(sdk::AdAction::FailedShow, sdk::AdType::RewardedVideo, info);
}

// The next load is not requested here but in OnRewardedHidden, once the video has closed.
void TwAdHandler::OnRewardedReceivedReward(const sdk::AdInfo& info) {
  AnswerRewarded(true);
  AdEvent(sdk::AdAction::RewardReceived, sdk::AdType::RewardedVideo, info);
}

void TwAdHandler::OnRewardedHidden(const sdk::AdInfo& info) {
  // Takes effect only if no reward has come first, which is the case of a video closed early.
  AnswerRewarded(false);
  sdk::Services* s = Svc();
  if (s) {
    const int64_t duration = s->analytics().StopTimer(currentRewardedAdPlacement_);
    // The Show event is sent at closing time because the duration is known only then. Empty names
    // are replaced so that the report still has a value in both fields.
    s->analytics().AddAdEvent(sdk::AdAction::Show, sdk::AdType::RewardedVideo,
                              info.networkName.empty() ? "UnknownNetwork" : info.networkName,
                              info.placement.empty() ? "UnknownPlacement" : info.placement,
                              duration);
  }
  LoadRewardedAd();
}

// Reports the show with its duration on closing, then requests the next ad. Network and placement
// names are passed on as received.
void TwAdHandler::OnInterstitialHidden(const sdk::AdInfo& info) {
  if (sdk::Services* s = Svc()) {
    const int64_t duration = s->analytics().StopTimer(CurrentInterstitialAdPlacement);
    s->analytics().AddAdEvent(sdk::AdAction::Show, sdk::AdType::Interstitial, info.networkName,
                              info.placement, duration);
  }
  LoadInterstitialAd();
}

// Shared by the rewarded, interstitial, banner and MREC subscriptions, so a paid banner impression
// also counts as an ad watched.
void TwAdHandler::OnRevenuePaid(const sdk::AdInfo& info) {
  IncreaseAdWatchCount();
  Tidewell::IncreaseRevenue(static_cast<float>(info.revenue));
}

void TwAdHandler::LoadRewardedAd() {
  if (sdk::Services* s = Svc()) s->ads().LoadRewardedAd(rewardedVideoAdUnitId);
}

void TwAdHandler::LoadInterstitialAd() {
  if (sdk::Services* s = Svc()) s->ads().LoadInterstitial(interstitialAdUnitId);
}

// Creates and configures the banner without showing it; ShowBanner makes it visible.
void TwAdHandler::LoadBannerAd() {
  sdk::Services* s = Svc();
  if (!s) return;
  s->ads().CreateBanner(bannerAdUnitId, sdk::AdViewPosition::BottomCenter);
  s->ads().SetBannerBackgroundColor(bannerAdUnitId, sdk::AdColor{1.0f, 1.0f, 1.0f, 1.0f});
  s->ads().StartBannerAutoRefresh(bannerAdUnitId);
}

// Creation, colour and auto-refresh are requested again before each show.
void TwAdHandler::ShowBanner() {
  LoadBannerAd();
  if (sdk::Services* s = Svc()) s->ads().ShowBanner(bannerAdUnitId);
}

void TwAdHandler::HideBanner() {
  if (sdk::Services* s = Svc()) s->ads().HideBanner(bannerAdUnitId);
}

// A missing service counts as not ready.
bool TwAdHandler::IsRewardedAdReady() const {
  sdk::Services* s = Svc();
  return s && s->ads().IsRewardedAdReady(rewardedVideoAdUnitId);
}

void TwAdHandler::ShowRewardedVideo(const std::string& placement, TwRewardedAdCallback callback) {
  if (!IsRewardedAdReady()) return;
  // Callback and placement are stored before the show call, since the service's callbacks read
  // both.
  Pending().rewardedAdSuccessCallback = std::move(callback);
  currentRewardedAdPlacement_ = placement;
  // Svc() needs no null check here, because IsRewardedAdReady returns false without services.
  Svc()->ads().ShowRewardedAd(rewardedVideoAdUnitId, placement);
}

void TwAdHandler::ShowInterstitial(const std::string& placement, std::function<void()> onSuccess) {
  sdk::Services* s = Svc();
  if (!s) return;
  if (!s->ads().IsInterstitialReady(interstitialAdUnitId)) {
    // An ad that is not ready is requested for a later attempt; this call shows nothing, and
    // onSuccess is neither stored nor called.
    LoadInterstitialAd();
    return;
  }
  onInterstitialShowSuccess = std::move(onSuccess);
  CurrentInterstitialAdPlacement = placement;
  s->ads().ShowInterstitial(interstitialAdUnitId, placement);
}

// Changes visibility only. Initialize does not create the MREC, so LoadMRecAd has to come first.
void TwAdHandler::ToggleMRec(bool show) {
  sdk::Services* s = Svc();
  if (!s) return;
  if (show)
    s->ads().ShowMRec(mrecAdUnitId);
  else
    s->ads().HideMRec(mrecAdUnitId);
}

// Must follow Initialize, which sets mrecAdUnitId. The MREC has its subscriptions here and not in
// SubscribeCallbacks.
void TwAdHandler::LoadMRecAd() {
  sdk::Services* s = Svc();
  if (!s) return;
  sdk::IAdMediation& ads = s->ads();
  ads.CreateMRec(mrecAdUnitId, sdk::AdViewPosition::Centered);
  using Info = const sdk::AdInfo&;
  using Unit = const std::string&;
  Own(ads.mrec.loaded.Subscribe(
      [this](Unit, Info) {
        engine::log::Info("MRec ad loaded");
        isMRecLoaded_ = true;
      },
      this));
  Own(ads.mrec.loadFailed.Subscribe(
      [this](Unit, const sdk::AdError& error) {
        engine::log::Warn("MRec ad failed to load with error code: {}", sdk::ToString(error.code));
        // The flag follows the latest answer, so a failure after an earlier success turns it back
        // to false.
        isMRecLoaded_ = false;
      },
      this));
  Own(ads.mrec.revenuePaid.Subscribe([](Unit, Info info) { OnRevenuePaid(info); }, this));
}

// Divides the adaptive height by the density scale: a height of 150 at 480 dpi gives 150 / 3 = 50.
// The banner layout and the service's own density are read for the log and do not affect the
// result. Without services the height is 0.
float TwAdHandler::GetBannerHeight() const {
  sdk::Services* s = Svc();
  if (!s) return 0.0f;
  sdk::IAdMediation& ads = s->ads();
  const sdk::AdRect layout = ads.GetBannerLayout(bannerAdUnitId);
  const float dpi = s->device().ScreenDpi();
  const float adaptive = ads.GetAdaptiveBannerHeight(-1.0f);
  engine::log::Info("TW--> banner layout: x {} y {} width {} height {}", layout.x, layout.y,
                    layout.width, layout.height);
  engine::log::Info("TW--> screen dpi: {}", dpi);
  engine::log::Info("TW--> screen density: {}", ads.ScreenDensity());
  engine::log::Info("TW--> adaptive banner height: {}", adaptive);
  return adaptive / DensityScale();
}

// At 320 dpi the scale is 2 and the size is 600 by 500.
std::pair<float, float> TwAdHandler::GetMrecSize() {
  const float s = DensityScale();
  const std::pair<float, float> size{300.0f * s, 250.0f * s};
  engine::log::Info("mrec size x: {} mrec size Y: {}", size.first, size.second);
  return size;
}

void TwAdHandler::IncreaseAdWatchCount() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store) return;
  // Counted up to a bound, never past it into an overflow.
  const int n =
      SavedNumbers::ReadInt("TwAdHandler", TwConstants::AdWatchCount, 0, 0, MAX_AD_WATCH_COUNT);
  // At the bound, n + 1 is 1,000,001 and min stores 1,000,000 again.
  store->SetInt(TwConstants::AdWatchCount, std::min(n + 1, MAX_AD_WATCH_COUNT));
}

// The bounds are inclusive and tested in ascending order, so the first match decides: 10 gives 1,
// 11 gives 2, 86 gives 5 and 301 gives 7.
int TwAdHandler::GetAdConversionValue() {
  const int n =
      SavedNumbers::ReadInt("TwAdHandler", TwConstants::AdWatchCount, 0, 0, MAX_AD_WATCH_COUNT);
  if (n <= 0) return 0;
  if (n <= 10) return 1;
  if (n <= 20) return 2;
  if (n <= 60) return 3;
  if (n <= 85) return 4;
  if (n <= 200) return 5;
  if (n <= 300) return 6;
  return 7;
}

// Keeps time spent in the background out of the ad durations. Both timers are addressed by name,
// whether or not an ad is on screen.
void TwAdHandler::OnApplicationPause(bool paused) {
  sdk::Services* s = Svc();
  if (!s) return;
  for (const std::string* timer : {&currentRewardedAdPlacement_, &CurrentInterstitialAdPlacement}) {
    // Both names start non-empty, so this skips a placement that a caller passed as an empty
    // string.
    if (timer->empty()) continue;
    if (paused)
      s->analytics().PauseTimer(*timer);
    else
      s->analytics().ResumeTimer(*timer);
  }
}

}  // namespace game::TidewellSDK
