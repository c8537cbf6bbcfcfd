/*
 * Keeps the kit's run state in one slot of the current GameContext and drives the start from it.
 * Initialize loads the settings, fixes one deadline and then requests mediation and the gaming
 * services. Mediation's report or the deadline, whichever comes first, runs
 * OnAdMediationInitialized, which creates the analytics, attribution, ad handler and kit objects
 * in turn. Ad requests look up the handler when they are called and do nothing or give a fallback
 * while there is none; progression events that come before Initialize are dropped, not queued.
 */
#include "game/services/Tidewell.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameContext.h"
#include "game/services/CountryCode.h"
#include "game/services/ITwInAppReviewObject.h"
#include "game/services/TWILRD.h"
#include "game/services/TidewellObject.h"
#include "game/services/TidewellSettingsAsset.h"
#include "game/services/TwAdHandler.h"
#include "game/services/TwAnalyticsInitializer.h"
#include "game/services/TwAttributionObject.h"
#include "game/services/TwConstants.h"
#include "game/services/TwFrameRateEvents.h"
#include "game/services/TwGamingServicesObject.h"
#include "game/services/TwResources.h"
#include "sdk/IAdMediation.h"
#include "sdk/IAnalytics.h"
#include "sdk/ISecondAnalytics.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {
namespace {

constexpr const char* kLevelZeroKey = "LevelZero";

struct KitState {
  bool isDebug = false;
  bool isInitialized = false;
  engine::Ref<TidewellObject> instance;
  engine::Ref<TwAdHandler> adHandler;
  engine::Ref<TwAttributionObject> attribution;
  // Empty until the first load. A failed read fills it with defaults, so it then counts as loaded.
  std::optional<TidewellSettingsAsset> settings;
  std::vector<std::pair<int, OnTidewellReady>> onReady;
  // Keeps counting when Initialize clears the list, so a handle from before the clear matches no
  // later listener.
  int nextReadyHandle = 1;
  double startupDeadline = 0.0;
  // The post-mediation steps have run (on mediation's report or on the bound).
  bool mediationReported = false;
  std::vector<engine::Subscription> mediationListeners;
};

// The state belongs to the current context, so routines and service callbacks call S() again when
// they run instead of keeping a reference across frames.
KitState& S() {
  return GameContext::Current().Slot<KitState>();
}

template <class... A>
void DebugLine(fmt::format_string<A...> f, A&&... a) {
  if (S().isDebug) engine::log::Info(f, std::forward<A>(a)...);
}

bool DeadlinePassed(double deadline) {
  // Real time is a sum of frame steps; allow for its rounding.
  return engine::Time::realtimeSinceStartup() + 1e-6 >= deadline;
}

// Wakes on mediation's report or at the deadline. After a report there is nothing left to do;
// otherwise it runs the post-mediation steps itself, and the mediationReported flag set there
// turns a late report into a no-op.
engine::Routine BoundMediationWait(double deadline) {
  co_await engine::Until{[deadline] { return S().mediationReported || DeadlinePassed(deadline); }};
  if (S().mediationReported) co_return;
  engine::log::Warn(
      "TW--> Ad mediation has not reported initialised after {} s; starting the other services "
      "without it",
      Tidewell::kStartupTimeout);
  Tidewell::OnAdMediationInitialized();
}

// The listeners as they stand now, as one callback.
OnTidewellReady ReadySnapshot() {
  // Copies the functions without their handles. The result no longer depends on the list, so
  // adding or removing a listener after this point does not change who is called, and a listener
  // may itself edit the list while the loop runs.
  std::vector<OnTidewellReady> listeners;
  for (const auto& [handle, fn] : S().onReady) listeners.push_back(fn);
  return [listeners] {
    for (const auto& fn : listeners)
      if (fn) fn();
  };
}

// May return null, after logging an error, so callers need their own fallback: GetRevenue returns
// 0, IncreaseRevenue drops the amount and NotifyLevelZero sends nothing.
engine::KeyValueStore* Store() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store) engine::log::Error("TW--> No key-value store; the kit's counters are not kept");
  return store;
}

sdk::Services* Svc() {
  return sdk::Services::Current();
}

}  // namespace

// ---- start-up ---------------------------------------------------------------

void Tidewell::Initialize(OnTidewellReady onReady, bool isDebug) {
  KitState& s = S();
  // Set ahead of the check below, so a repeated call can still switch debug output on or off,
  // though its onReady is neither stored nor called.
  s.isDebug = isDebug;
  if (s.isInitialized) {
    DebugLine("TW--> already initialized!");
    return;
  }
  DebugLine("TW--> Initialize Tidewell");
  // Listeners added with AddOnReady before this first call are dropped here; add them after
  // Initialize returns and before mediation reports, when the list is copied.
  s.onReady.clear();
  if (onReady) s.onReady.emplace_back(s.nextReadyHandle++, std::move(onReady));
  s.isInitialized = true;
  LoadSettings();
  // Must be set before InitializeAdMediation, which hands it to the bounding routine. The kit
  // object reads the same value later, so the waits share one limit instead of adding up: a start
  // at 3 s gives a deadline of 13 s for all of them.
  s.startupDeadline = engine::Time::realtimeSinceStartup() + kStartupTimeout;
  InitializeAdMediation();
  InitializeGamingServices();
}

void Tidewell::LoadSettings() {
  auto path = TwResources::PathOf(TidewellSettingsAsset::kResourcePath);
  engine::Result<TidewellSettingsAsset> read = TidewellSettingsAsset::Read(path);
  if (!read) {
    engine::log::Error("TW--> {}; the kit goes on with empty keys and ad units", read.error);
    // Storing defaults keeps the dereference in Settings() valid and stops later calls from
    // reading the file again.
    S().settings = TidewellSettingsAsset{};
    return;
  }
  S().settings = std::move(read.value);
}

const TidewellSettingsAsset& Tidewell::Settings() {
  // Lets callers ask for settings before Initialize has run. The returned reference points into
  // the kit state, so it does not outlast a reset.
  if (!S().settings) LoadSettings();
  return *S().settings;
}

int Tidewell::AddOnReady(OnTidewellReady listener) {
  KitState& s = S();
  int handle = s.nextReadyHandle++;
  s.onReady.emplace_back(handle, std::move(listener));
  return handle;
}

void Tidewell::RemoveOnReady(int handle) {
  auto& list = S().onReady;
  // An unknown handle matches no entry and leaves the list as it is.
  list.erase(std::remove_if(list.begin(), list.end(),
                            [handle](const auto& entry) { return entry.first == handle; }),
             list.end());
}

bool Tidewell::IsInitialized() {
  return S().isInitialized;
}
bool Tidewell::IsDebug() {
  return S().isDebug;
}
double Tidewell::StartupDeadline() {
  return S().startupDeadline;
}

void Tidewell::ShowMediationDialog() {
  DebugLine("TW--> ShowMediationDialog");
  sdk::Services::Get().ads().ShowMediationDebugger();
}

// Sets the key and the user ID before requesting initialisation, then starts the routine that
// bounds the wait. Both subscriptions are stored in the kit state, because the report comes after
// this function has returned.
void Tidewell::InitializeAdMediation() {
  KitState& s = S();
  sdk::IAdMediation& ads = sdk::Services::Get().ads();
  s.mediationListeners.push_back(ads.sdkInitialized.Subscribe([] {
    // Read when the report arrives, so the latest isDebug value decides whether the debugger
    // opens.
    if (S().isDebug)
      if (sdk::Services* services = Svc()) services->ads().ShowMediationDebugger();
  }));
  ads.SetSdkKey(Settings().AdMediationSDKKey);
  ads.SetUserId(kUserId);
  ads.InitializeSdk();
  // Registered after the request: the service always reports in a later frame.
  s.mediationListeners.push_back(ads.sdkInitialized.Subscribe([] { OnAdMediationInitialized(); }));
  engine::log::Info("TW--> Ad mediation initialization requested");
  engine::Engine::Current().routines().Start(BoundMediationWait(s.startupDeadline), nullptr);
}

// Runs beside mediation, and its two handlers only log. The kit object's readiness routine polls
// the state of the core itself, so a failure reported here does not stop the start.
void Tidewell::InitializeGamingServices() {
  engine::GameObject* go = engine::GameObject::Create("TwGamingServicesObject");
  auto* gsv = go->AddComponent<TwGamingServicesObject>();
  gsv->Initialize([] { OnGamingServiceInitializationSuccess(); },
                  [](const std::string& error) { OnGamingServiceInitializationFailed(error); });
}

void Tidewell::OnGamingServiceInitializationSuccess() {
  engine::log::Info("TW--> GSV init Success");
}

void Tidewell::OnGamingServiceInitializationFailed(const std::string& error) {
  engine::log::Error("TW--> GSV init Failed {}", error);
}

void Tidewell::OnAdMediationInitialized() {
  KitState& s = S();
  // A report that comes after the bound went on without it changes nothing.
  if (s.mediationReported) return;
  // Set before any object is created, so that neither a second report nor the bounding routine can
  // enter these steps again and create the objects twice.
  s.mediationReported = true;

  engine::GameObject* analyticsObject = engine::GameObject::Create("TwAnalyticsInitializer");
  analyticsObject->AddComponent<TwAnalyticsInitializer>()->Initialize();
  engine::DontDestroyOnLoad(analyticsObject);

  if (!CountryCode::IsInNoAttributionCountries()) InitializeAttribution();

  InitializeSecondAnalytics();

  engine::GameObject* handlerObject = engine::GameObject::Create("TwAdHandler");
  auto* handler = handlerObject->AddComponent<TwAdHandler>();
  // Stored before Initialize runs, so that AdHandler() already finds the handler if anything asks
  // for it during that call.
  s.adHandler = handler;
  handler->Initialize(Settings());

  engine::GameObject* kitObject = engine::GameObject::Create("TidewellObject");
  auto* kit = kitObject->AddComponent<TidewellObject>();
  s.instance = kit;
  // Comes last because it leads to the ready callback: by then the ad handler exists and has been
  // initialised. The ready listeners are copied at this moment, so one added later is not part of
  // this start.
  kit->Initialize(kReadinessWaitDuration, Settings(), ReadySnapshot());
}

void Tidewell::InitializeAttribution() {
  KitState& s = S();
  // This step is public and may be called again; while the first object lives, a repeat does
  // nothing.
  if (s.attribution) return;
  engine::GameObject* go = engine::GameObject::Create("TwAttributionObject");
  engine::DontDestroyOnLoad(go);
  auto* attribution = go->AddComponent<TwAttributionObject>();
  s.attribution = attribution;
  attribution->Initialize(Settings());
}

void Tidewell::InitializeSecondAnalytics() {
  // Returns at once; the rest happens when the dependency check answers, and the start does not
  // wait for it.
  sdk::Services::Get().secondAnalytics().CheckAndFixDependenciesAsync(
      [](sdk::DependencyStatus status) {
        // Looked up again because the services may be gone by the time the answer comes.
        sdk::Services* services = Svc();
        if (!services) return;
        if (status != sdk::DependencyStatus::Available) {
          engine::log::Error("TW--> Could not resolve all second analytics dependencies: {}",
                             sdk::ToString(status));
          return;
        }
        sdk::ISecondAnalytics& second = services->secondAnalytics();
        second.GetDefaultApp();
        // Without user consent the default app is still obtained, but no consent is granted and
        // collection is not switched on here.
        if (!services->ads().HasUserConsent()) return;
        using sdk::ConsentStatus;
        using sdk::ConsentType;
        second.SetConsent({{ConsentType::AnalyticsStorage, ConsentStatus::Granted},
                           {ConsentType::AdStorage, ConsentStatus::Granted},
                           {ConsentType::AdPersonalization, ConsentStatus::Granted},
                           {ConsentType::AdUserData, ConsentStatus::Granted}});
        second.SetAnalyticsCollectionEnabled(true);
        engine::log::Info("TW--> Second analytics consent granted, collection enabled");
      });
}

TidewellObject* Tidewell::Instance() {
  return S().instance.get();
}
TwAdHandler* Tidewell::AdHandler() {
  return S().adHandler.get();
}
TwAttributionObject* Tidewell::Attribution() {
  return S().attribution.get();
}

// ---- ads --------------------------------------------------------------------

void Tidewell::ShowBanner() {
  DebugLine("TW--> ShowBanner()");
  if (!IsInitialized()) return;
  if (TwAdHandler* h = AdHandler()) h->ShowBanner();
}

void Tidewell::HideBanner() {
  DebugLine("TW--> HideBanner");
  if (!IsInitialized()) return;
  if (TwAdHandler* h = AdHandler()) h->HideBanner();
}

// True needs three things: mediation up, a handler created and an ad ready in it. After a start
// that went on without mediation the handler exists, but this stays false until mediation is
// initialised.
bool Tidewell::IsRewardedAdReady() {
  sdk::Services* services = Svc();
  if (!services || !services->ads().IsInitialized()) return false;
  TwAdHandler* h = AdHandler();
  return h && h->IsRewardedAdReady();
}

void Tidewell::ShowRewardedVideo(const std::string& placement, TwRewardedAdCallback callback) {
  DebugLine("TW--> ShowRewardedVideo()");
  // Requests made between Initialize and the creation of the handler also end here, with false, so
  // the caller is not left waiting for an answer.
  TwAdHandler* h = IsInitialized() ? AdHandler() : nullptr;
  if (!h) {
    if (callback) callback(false);
    return;
  }
  h->ShowRewardedVideo(placement, std::move(callback));
}

void Tidewell::ShowInterstitial(const std::string& placement, std::function<void()> onSuccess) {
  DebugLine("TW--> ShowInterstitial()");
  if (!IsInitialized()) return;
  // Without a handler the request is dropped and onSuccess is not called, unlike a rewarded
  // request, which is answered with false.
  if (TwAdHandler* h = AdHandler()) h->ShowInterstitial(placement, std::move(onSuccess));
}

void Tidewell::ShowMRecAd() {
  if (TwAdHandler* h = AdHandler()) h->ToggleMRec(true);
}

void Tidewell::HideMRecAd() {
  if (TwAdHandler* h = AdHandler()) h->ToggleMRec(false);
}

bool Tidewell::IsMRecLoaded() {
  sdk::Services* services = Svc();
  TwAdHandler* h = AdHandler();
  return services && services->ads().IsInitialized() && h && h->IsMRecLoaded();
}

float Tidewell::GetBannerAdHeight() {
  TwAdHandler* h = IsInitialized() ? AdHandler() : nullptr;
  // Gives layout code a usable height before the handler exists. The value can change once the
  // handler answers, so read it again after the ready callback.
  return h ? h->GetBannerHeight() : 150.0f;
}

std::pair<float, float> Tidewell::GetMrecAdSize() {
  return TwAdHandler::GetMrecSize();
}

float Tidewell::GetRevenue() {
  engine::KeyValueStore* store = Store();
  return store ? store->GetFloat(TwConstants::CVRevenue, 0.0f) : 0.0f;
}

// Adds to the stored total, so the sum that GetConversionValue reads carries on from whatever the
// store already holds.
void Tidewell::IncreaseRevenue(float revenue) {
  if (engine::KeyValueStore* store = Store())
    store->SetFloat(TwConstants::CVRevenue,
                    store->GetFloat(TwConstants::CVRevenue, 0.0f) + revenue);
}

int Tidewell::GetConversionValue() {
  // Single precision on purpose: a stored 0.175 divides to exactly 3.5 in
  // float (and so rounds to 4), but to 3.4999… in double.
  const float v = GetRevenue() / 0.05f;
  // Written as a negated comparison so that NaN gives 0 too, along with zero and negative totals.
  if (!(v > 0.0f)) return 0;
  // Caps the value before the cast to int, which would be undefined for a float too large for it.
  // A total of 5.00 gives about 100 steps and returns 63.
  if (v >= 63.0f) return 63;
  float whole = std::floor(v);
  const float fraction = v - whole;
  // Rounds to the nearest step, with exact halves going to the even one. A total of 0.125 gives
  // 2.5: whole is 2, which is even, so the result is 2. At 3.5 whole is 3, which is odd, so the
  // result is 4.
  if (fraction > 0.5f || (fraction == 0.5f && std::fmod(whole, 2.0f) != 0.0f)) whole += 1.0f;
  return static_cast<int>(whole);
}

// ---- progression ------------------------------------------------------------

std::string Tidewell::LevelId(int level) {
  // Pads to at least three digits and does not cut longer numbers: 42 gives "level_042" and 1234
  // gives "level_1234".
  return fmt::format("level_{:03d}", level);
}

void Tidewell::NotifyLevelStarted(int level) {
  DebugLine("Tidewell-> NotifyLevelStarted: {}", level);
  if (!IsInitialized()) return;
  // Comes first so that the level-zero pair precedes the first level's own start event.
  NotifyLevelZero();
  if (sdk::Services* services = Svc())
    services->analytics().AddProgressionEvent(sdk::ProgressionStatus::Start, LevelId(level));
}

void Tidewell::NotifyLevelCompleted(int level) {
  DebugLine("TW--> NotifyLevelCompleted: {}", level);
  if (!IsInitialized()) return;
  if (sdk::Services* services = Svc())
    services->analytics().AddProgressionEvent(sdk::ProgressionStatus::Complete, LevelId(level));
}

void Tidewell::NotifyLevelFailed(int level) {
  DebugLine("TW--> NotifyLevelFailed: {}", level);
  if (!IsInitialized()) return;
  if (sdk::Services* services = Svc())
    services->analytics().AddProgressionEvent(sdk::ProgressionStatus::Fail, LevelId(level));
}

void Tidewell::NotifyLevelZero() {
  DebugLine("TW--> NotifyLevelZero");
  if (!IsInitialized()) return;
  engine::KeyValueStore* store = Store();
  sdk::Services* services = Svc();
  // Checks both the store and the services before writing, so the one chance is not used up when
  // the events cannot be sent. Without a store nothing could remember the sending, so nothing is
  // sent.
  if (!store || !services || store->GetInt(kLevelZeroKey, 0) != 0) return;
  // The stored flag outlives the run, which limits the pair to once per store and not once per
  // session.
  store->SetInt(kLevelZeroKey, 1);
  services->analytics().AddProgressionEvent(sdk::ProgressionStatus::Start, LevelId(0));
  services->analytics().AddProgressionEvent(sdk::ProgressionStatus::Complete, LevelId(0));
}

// ---- review -----------------------------------------------------------------

void Tidewell::RequestReview() {
  if (!IsInitialized()) return;
  // Does nothing until the kit object has created a review object, which happens near the end of
  // the start.
  if (TidewellObject* kit = Instance())
    if (ITwInAppReviewObject* review = kit->ReviewObject()) review->LaunchReview();
}

// ---- tests ------------------------------------------------------------------

void Tidewell::ResetForTests() {
  // Assigning a fresh state clears the started flag, the settings, the listeners and the mediation
  // subscriptions together. The other calls clear state that is kept outside KitState.
  S() = KitState{};
  CountryCode::ResetCache();
  TWILRD::Reset();
  TWSpecialEvents::ResetClassState();
  TwAdHandler::ResetPendingCallback();
  TwResources::ResetTemplates();
}

}  // namespace game::TidewellSDK
