/*
 * Plays the ad-mediation service locally: requests are logged, their outcome is worked out from
 * the configuration, and the answer is posted to the pump, so listeners hear it later and not
 * inside the request. State is kept per format and ad unit in units_. Load makes a unit ready;
 * ShowFullscreen uses that readiness up, while banners and MRECs stay ready and earn one
 * impression per showing through ShowView. Posted answers capture this object, so it must still
 * exist when the pump runs them.
 */
#include "sdk/LocalAdMediation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/util/Random.h"
#include "sdk/CallLog.h"
#include "sdk/IDeviceInfo.h"
#include "sdk/LocalDeviceInfo.h"
#include "sdk/ServicePump.h"
#include "sdk/ServicesConfig.h"

namespace sdk {
namespace {

constexpr const char* kService = "ads";
constexpr float kBannerHeightDp = 50.0f;

// The inner pair makes this a JSON object with one key, not an array, which matters because the
// log drops arguments that are not an object.
nlohmann::ordered_json UnitArgs(const std::string& adUnit) {
  return {{"adUnit", adUnit}};
}

}  // namespace

LocalAdMediation::LocalAdMediation(const ServicesConfig& config, CallLog& log, ServicePump& pump,
                                   engine::Random& random, const IDeviceInfo& device)
    : config_(config), log_(log), pump_(pump), random_(random), device_(device) {}

const char* LocalAdMediation::FormatName(Format f) {
  switch (f) {
    case Format::Rewarded:
      return "REWARDED";
    case Format::Interstitial:
      return "INTER";
    case Format::Banner:
      return "BANNER";
    case Format::MRec:
      return "MREC";
  }
  return "REWARDED";
}

// Start of the event names in the log: "rewarded" and "Loaded" join to "rewardedLoaded".
// FormatName gives the separate spelling that listeners find in AdInfo.
const char* LocalAdMediation::ServiceEventPrefix(Format f) {
  switch (f) {
    case Format::Rewarded:
      return "rewarded";
    case Format::Interstitial:
      return "interstitial";
    case Format::Banner:
      return "banner";
    case Format::MRec:
      return "mrec";
  }
  return "rewarded";
}

// Maps a format to its public event set, so that loading and showing can be written once for all
// four formats.
AdFormatEvents& LocalAdMediation::EventsOf(Format f) {
  switch (f) {
    case Format::Rewarded:
      return rewarded;
    case Format::Interstitial:
      return interstitial;
    case Format::Banner:
      return banner;
    case Format::MRec:
      return mrec;
  }
  return rewarded;
}

// The parameter has no name because the key is not used; only the placeholder reaches the log.
void LocalAdMediation::SetSdkKey(const std::string&) {
  log_.Call(kService, "setSdkKey", {{"key", CallLog::kHidden}});
}

void LocalAdMediation::SetUserId(const std::string& userId) {
  log_.Call(kService, "setUserId", {{"userId", userId}});
}

void LocalAdMediation::InitializeSdk() {
  log_.Call(kService, "initialize");
  // Repeated calls are logged but start nothing, so sdkInitialized is raised once. In Unready mode
  // no answer is posted at all, and loads then fail with SdkNotInitialized.
  if (initializing_ || initialized_ || config_.ads.mode == ServiceMode::Unready) return;
  initializing_ = true;
  pump_.Post(config_.answerDelay, [this] {
    initializing_ = false;
    // Set before the event is raised, so a listener that asks already finds the service started.
    initialized_ = true;
    log_.Event(kService, "initialized");
    sdkInitialized.Raise();
  });
}

bool LocalAdMediation::HasUserConsent() const {
  return config_.ads.consent;
}

// The ad settings win over the device settings, and the system's country is used when neither
// names one.
std::string LocalAdMediation::ConfigurationCountryCode() const {
  if (config_.ads.country) return *config_.ads.country;
  if (config_.device.country) return *config_.device.country;
  return LocalDeviceInfo::SystemCountry();
}

void LocalAdMediation::ShowMediationDebugger() {
  log_.Call(kService, "showMediationDebugger");
  engine::log::Info(
      "sdk: the mediation debugging screen has nothing to show in the local stand-in");
}

float LocalAdMediation::ScreenDensity() const {
  // 160 dpi is Android's baseline of one pixel per density-independent pixel, so a 320 dpi screen
  // gives 2.
  return device_.ScreenDpi() / 160.0f;
}

// The width is ignored. At density 2 the banner is 100 pixels high; a density of zero or less
// counts as 1, giving 50 instead of a banner without height.
float LocalAdMediation::GetAdaptiveBannerHeight(float) const {
  float density = ScreenDensity();
  return kBannerHeightDp * (density > 0.0f ? density : 1.0f);
}

// Fills the error and returns true when a load must fail. The order decides which cause is
// reported: an offline service that has not started reports SdkNotInitialized, not NoNetwork. On
// success the error is left untouched.
bool LocalAdMediation::LoadFails(AdError* error) const {
  if (!initialized_) {
    *error = {AdErrorCode::SdkNotInitialized, "the mediation service is not initialised"};
    return true;
  }
  if (config_.offline) {
    *error = {AdErrorCode::NoNetwork, "no network connection"};
    return true;
  }
  if (config_.ads.mode == ServiceMode::Fail) {
    *error = {AdErrorCode::NoFill, "no ad to show"};
    return true;
  }
  return false;
}

AdInfo LocalAdMediation::MakeInfo(Format f, const std::string& adUnit,
                                  const std::string& placement) const {
  AdInfo info;
  info.adUnitIdentifier = adUnit;
  info.adFormat = FormatName(f);
  info.networkName = kNetworkName;
  info.networkPlacement = "local-" + adUnit;
  info.placement = placement;
  // Unknown until an impression is drawn; Answer tells the two cases apart by the sign.
  info.revenue = -1.0;
  return info;
}

double LocalAdMediation::DrawRevenue(Format f) {
  // Rough eCPM bands of each format, in dollars per impression.
  float lo = 0.004f, hi = 0.03f;
  if (f == Format::Interstitial) lo = 0.002f, hi = 0.015f;
  if (f == Format::Banner) lo = 0.0002f, hi = 0.0012f;
  if (f == Format::MRec) lo = 0.0005f, hi = 0.003f;
  double revenue = random_.Range(lo, hi);
  // Rounded to millionths of a dollar, so 0.00123456 becomes 0.001235. Coarser rounding would
  // flatten the banner band, which starts at 0.0002.
  return std::round(revenue * 1e6) / 1e6;
}

// Writes the log line that goes with an event; raising the event itself is left to the caller. An
// empty placement is left out, and so are network and revenue while the revenue is negative, as in
// "Loaded" lines.
void LocalAdMediation::Answer(Format f, const char* event, const std::string& adUnit,
                              const AdInfo& info) {
  nlohmann::ordered_json args = UnitArgs(adUnit);
  if (!info.placement.empty()) args["placement"] = info.placement;
  if (info.revenue >= 0.0) {
    args["network"] = info.networkName;
    args["revenue"] = info.revenue;
  }
  log_.Event(kService, std::string(ServiceEventPrefix(f)) + event, std::move(args));
}

// Shared by all four formats. Whether the load fails is decided when the answer runs, not when it
// is asked for, so a load requested during start-up succeeds if start-up has finished by then.
void LocalAdMediation::Load(Format f, const std::string& adUnit) {
  Unit& unit = units_[static_cast<int>(f)][adUnit];
  unit.loading = true;
  pump_.Post(config_.answerDelay, [this, f, adUnit] {
    // Found again by key, since the callback holds copies of the format and ad unit and no
    // reference to the unit.
    Unit& u = units_[static_cast<int>(f)][adUnit];
    u.loading = false;
    AdError error;
    if (LoadFails(&error)) {
      // A failed reload also takes away an ad that was ready before.
      u.ready = false;
      log_.Event(kService, std::string(ServiceEventPrefix(f)) + "LoadFailed",
                 {{"adUnit", adUnit}, {"error", ToString(error.code)}});
      EventsOf(f).loadFailed.Raise(adUnit, error);
      return;
    }
    // Set before the event, so a listener may show the ad straight from its loaded callback.
    u.ready = true;
    AdInfo info = MakeInfo(f, adUnit, "");
    Answer(f, "Loaded", adUnit, info);
    EventsOf(f).loaded.Raise(adUnit, info);
    // Makes up for a banner or MREC shown before it was loaded. If a listener has just shown it,
    // impressionPaid stops a second impression. Rewarded and interstitial ads never set shown
    // here.
    if (u.shown) ShowView(f, adUnit);
  });
}

void LocalAdMediation::LoadRewardedAd(const std::string& adUnit) {
  log_.Call(kService, "loadRewardedAd", UnitArgs(adUnit));
  Load(Format::Rewarded, adUnit);
}

bool LocalAdMediation::IsRewardedAdReady(const std::string& adUnit) const {
  // Uses find so that asking about an unknown ad unit answers false without creating an entry.
  auto it = units_[static_cast<int>(Format::Rewarded)].find(adUnit);
  return it != units_[static_cast<int>(Format::Rewarded)].end() && it->second.ready;
}

void LocalAdMediation::ShowRewardedAd(const std::string& adUnit, const std::string& placement) {
  log_.Call(kService, "showRewardedAd", {{"adUnit", adUnit}, {"placement", placement}});
  ShowFullscreen(Format::Rewarded, adUnit, placement);
}

void LocalAdMediation::LoadInterstitial(const std::string& adUnit) {
  log_.Call(kService, "loadInterstitial", UnitArgs(adUnit));
  Load(Format::Interstitial, adUnit);
}

bool LocalAdMediation::IsInterstitialReady(const std::string& adUnit) const {
  auto it = units_[static_cast<int>(Format::Interstitial)].find(adUnit);
  return it != units_[static_cast<int>(Format::Interstitial)].end() && it->second.ready;
}

void LocalAdMediation::ShowInterstitial(const std::string& adUnit, const std::string& placement) {
  log_.Call(kService, "showInterstitial", {{"adUnit", adUnit}, {"placement", placement}});
  ShowFullscreen(Format::Interstitial, adUnit, placement);
}

// Runs one rewarded or interstitial showing. A failure posts a single displayFailed; otherwise the
// order is displayed, revenuePaid, then after showSeconds the reward if one is due, and hidden
// last. Being offline is not checked, so an ad that is already loaded still shows.
void LocalAdMediation::ShowFullscreen(Format f, const std::string& adUnit,
                                      const std::string& placement) {
  Unit& unit = units_[static_cast<int>(f)][adUnit];
  AdInfo info = MakeInfo(f, adUnit, placement);
  const bool displayFails =
      !unit.ready || config_.ads.mode == ServiceMode::Fail ||
      (f == Format::Rewarded && config_.ads.rewardedOutcome == RewardedOutcome::DisplayFail);
  if (displayFails) {
    // Must be chosen before ready is cleared below, or each failure would read as AdNotReady. With
    // nothing loaded, AdNotReady is reported even in Fail mode.
    AdError error = unit.ready ? AdError{AdErrorCode::DisplayFailed, "the ad failed to display"}
                               : AdError{AdErrorCode::AdNotReady, "no ad is loaded"};
    unit.ready = false;
    pump_.Post(config_.answerDelay, [this, f, adUnit, error, info] {
      log_.Event(
          kService, std::string(ServiceEventPrefix(f)) + "DisplayFailed",
          {{"adUnit", adUnit}, {"placement", info.placement}, {"error", ToString(error.code)}});
      EventsOf(f).displayFailed.Raise(adUnit, error, info);
    });
    return;
  }
  // Used up at once, not when the answer arrives: a second show in between fails with AdNotReady,
  // and a new load is needed for the next ad.
  unit.ready = false;
  // Drawn once and copied into the callbacks, so the displayed, revenuePaid, reward and hidden
  // events of one showing carry the same amount.
  info.revenue = DrawRevenue(f);
  // Settled when the ad is asked for; changing the outcome later does not affect a showing under
  // way. Interstitials never grant a reward.
  const bool grants =
      f == Format::Rewarded && config_.ads.rewardedOutcome == RewardedOutcome::Complete;
  pump_.Post(config_.answerDelay, [this, f, adUnit, info, grants] {
    Answer(f, "Displayed", adUnit, info);
    EventsOf(f).displayed.Raise(adUnit, info);
    Answer(f, "RevenuePaid", adUnit, info);
    EventsOf(f).revenuePaid.Raise(adUnit, info);
    // Posted from inside the first answer, so the showing time counts from the display and not
    // from the request.
    pump_.Post(AnswerDelay::Seconds(config_.ads.showSeconds), [this, f, adUnit, info, grants] {
      if (grants) {
        Answer(f, "ReceivedReward", adUnit, info);
        EventsOf(f).receivedReward.Raise(adUnit, AdReward{"reward", 1}, info);
      }
      Answer(f, "Hidden", adUnit, info);
      EventsOf(f).hidden.Raise(adUnit, info);
    });
  });
}

// Called both when a view is shown and when its load succeeds; whichever comes second finds ready
// and shown both set and pays the impression.
void LocalAdMediation::ShowView(Format f, const std::string& adUnit) {
  Unit& unit = units_[static_cast<int>(f)][adUnit];
  // One impression per showing; when not loaded yet, it follows the load.
  if (!unit.ready || !unit.shown || unit.impressionPaid) return;
  // Marked before the answer is posted, so further calls during the delay add no impression.
  // Hiding the view in that time does not cancel the posted revenue.
  unit.impressionPaid = true;
  AdInfo info = MakeInfo(f, adUnit, "");
  info.revenue = DrawRevenue(f);
  pump_.Post(config_.answerDelay, [this, f, adUnit, info] {
    Answer(f, "RevenuePaid", adUnit, info);
    EventsOf(f).revenuePaid.Raise(adUnit, info);
  });
}

void LocalAdMediation::CreateBanner(const std::string& adUnit, AdViewPosition position) {
  log_.Call(kService, "createBanner", {{"adUnit", adUnit}, {"position", ToString(position)}});
  // Stored before any load answer, so GetBannerLayout follows the new position at once.
  units_[static_cast<int>(Format::Banner)][adUnit].position = position;
  Load(Format::Banner, adUnit);
}

void LocalAdMediation::SetBannerBackgroundColor(const std::string& adUnit, AdColor color) {
  log_.Call(kService, "setBannerBackgroundColor",
            {{"adUnit", adUnit}, {"color", {color.r, color.g, color.b, color.a}}});
}

void LocalAdMediation::StartBannerAutoRefresh(const std::string& adUnit) {
  log_.Call(kService, "startBannerAutoRefresh", UnitArgs(adUnit));
}

void LocalAdMediation::ShowBanner(const std::string& adUnit) {
  log_.Call(kService, "showBanner", UnitArgs(adUnit));
  Unit& unit = units_[static_cast<int>(Format::Banner)][adUnit];
  // Remembered even when the banner is not loaded or not yet created, as the lookup adds the unit
  // if needed.
  unit.shown = true;
  ShowView(Format::Banner, adUnit);
}

void LocalAdMediation::HideBanner(const std::string& adUnit) {
  log_.Call(kService, "hideBanner", UnitArgs(adUnit));
  Unit& unit = units_[static_cast<int>(Format::Banner)][adUnit];
  unit.shown = false;
  // Lets the next showing earn again: show, hide and show of a loaded banner pays twice, while two
  // shows in a row pay once.
  unit.impressionPaid = false;
}

bool LocalAdMediation::IsBannerShown(const std::string& adUnit) const {
  auto it = units_[static_cast<int>(Format::Banner)].find(adUnit);
  return it != units_[static_cast<int>(Format::Banner)].end() && it->second.shown;
}

// Gives a full-width strip with y counted upwards from the bottom edge. For a screen 1920 high and
// a banner of 100, y is 1820 at the top, 910 when centred and 0 at the bottom. An unknown ad unit
// is laid out at the bottom.
AdRect LocalAdMediation::GetBannerLayout(const std::string& adUnit) const {
  AdRect rect;
  rect.width = static_cast<float>(engine::Screen::width());
  rect.height = GetAdaptiveBannerHeight(-1.0f);
  auto it = units_[static_cast<int>(Format::Banner)].find(adUnit);
  AdViewPosition position = it != units_[static_cast<int>(Format::Banner)].end()
                                ? it->second.position
                                : AdViewPosition::BottomCenter;
  const float screenHeight = static_cast<float>(engine::Screen::height());
  if (position == AdViewPosition::TopCenter) rect.y = screenHeight - rect.height;
  if (position == AdViewPosition::Centered) rect.y = (screenHeight - rect.height) / 2.0f;
  return rect;
}

void LocalAdMediation::CreateMRec(const std::string& adUnit, AdViewPosition position) {
  log_.Call(kService, "createMRec", {{"adUnit", adUnit}, {"position", ToString(position)}});
  units_[static_cast<int>(Format::MRec)][adUnit].position = position;
  Load(Format::MRec, adUnit);
}

void LocalAdMediation::ShowMRec(const std::string& adUnit) {
  log_.Call(kService, "showMRec", UnitArgs(adUnit));
  // Works as for banners: if the load has not answered yet, the impression follows from Load.
  units_[static_cast<int>(Format::MRec)][adUnit].shown = true;
  ShowView(Format::MRec, adUnit);
}

void LocalAdMediation::HideMRec(const std::string& adUnit) {
  log_.Call(kService, "hideMRec", UnitArgs(adUnit));
  Unit& unit = units_[static_cast<int>(Format::MRec)][adUnit];
  unit.shown = false;
  // Cleared together with shown, so that showing the MREC again counts as a new impression without
  // another load.
  unit.impressionPaid = false;
}

}  // namespace sdk
