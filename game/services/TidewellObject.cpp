/*
 * Carries the start from the end of mediation to the ready callback, then renews the social and
 * review objects on scene loads. Initialize starts a routine that polls the gaming-services core
 * and then the remote configuration against one shared deadline, and goes on with a warning if
 * either is missing. The lock keeps scene loads from creating objects before the routine has made
 * the first set.
 */
#include "game/services/TidewellObject.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/core/ABTestManager.h"
#include "game/services/ITwInAppReviewObject.h"
#include "game/services/TwFrameRateEvents.h"
#include "game/services/TwResources.h"
#include "sdk/IAnalytics.h"
#include "sdk/IDeviceInfo.h"
#include "sdk/IGamingServices.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {
namespace {

bool DeadlinePassed(double deadline) {
  return engine::Time::realtimeSinceStartup() + 1e-6 >= deadline;
}

bool CoreUninitialised() {
  sdk::Services* services = sdk::Services::Current();
  // Any state other than Uninitialized ends the wait, and missing services count as uninitialised.
  return !services || services->gamingServices().State() == sdk::GamingServicesState::Uninitialized;
}

bool RemoteConfigReady() {
  sdk::Services* services = sdk::Services::Current();
  return services && services->analytics().IsRemoteConfigsReady();
}

// The remote configuration comes over the network: without one it cannot arrive, and
// waiting out the bound would only hold the player at the loading screen.
bool NetworkDown() {
  sdk::Services* services = sdk::Services::Current();
  return services && services->device().Reachability() == sdk::NetworkReachability::NotReachable;
}

}  // namespace

void TidewellObject::Initialize(float /*waitDuration*/, const TidewellSettingsAsset& settings,
                                OnTidewellReady onReady) {
  engine::DontDestroyOnLoad(&gameObject());
  settings_ = settings;
  StartRoutine(WaitForReadiness(std::move(onReady)));
}

engine::Routine TidewellObject::WaitForReadiness(OnTidewellReady onReady) {
  double deadline = Tidewell::StartupDeadline();
  // The deadline is 0 if Tidewell::Initialize has not run; the routine then sets its own limit
  // from now.
  if (deadline <= 0.0) deadline = engine::Time::realtimeSinceStartup() + Tidewell::kStartupTimeout;

  co_await engine::Until{[deadline] { return !CoreUninitialised() || DeadlinePassed(deadline); }};
  if (!CoreUninitialised()) {
    engine::log::Info("GSV Initialized");
  } else {
    engine::log::Warn(
        "TW--> The gaming-services core is still uninitialised after {} s; going on without it",
        Tidewell::kStartupTimeout);
  }

  // Uses the same deadline, so time spent on the core shortens this wait. If mediation already
  // used up the limit, both waits end at their first check.
  co_await engine::Until{
      [deadline] { return RemoteConfigReady() || NetworkDown() || DeadlinePassed(deadline); }};
  if (!RemoteConfigReady() && NetworkDown()) {
    engine::log::Warn(
        "TW--> No network: the remote configuration cannot arrive; the A/B tests keep their "
        "defaults");
  } else if (!RemoteConfigReady()) {
    engine::log::Warn(
        "TW--> The remote configuration is not ready after {} s; the A/B tests keep their "
        "defaults",
        Tidewell::kStartupTimeout);
  }

  // Runs after the wait so that the tests can use the remote configuration if it arrived.
  ABTestManager::Initialize();
  RestartSdkObjects();
  CreateTwSpecialEvent();
  // Unlocked before the callback, so that a scene the callback loads gets its new social and
  // review objects.
  isLocked_ = false;
  if (onReady) onReady();
}

void TidewellObject::OnEnable() {
  sceneLoaded_ = engine::Engine::Current().scenes().sceneLoaded.Subscribe(
      [this](engine::Scene&, engine::LoadSceneMode) { OnSceneLoaded(); }, this);
}

void TidewellObject::OnDisable() {
  // Ends the scene listener, whose lambda holds this object; OnEnable subscribes again.
  sceneLoaded_.Reset();
}

void TidewellObject::OnSceneLoaded() {
  if (isLocked_) return;
  engine::log::Info("TW-> On Scene Loaded");
  RestartSdkObjects();
}

void TidewellObject::RestartSdkObjects() {
  engine::log::Info("TW-> Restarting SDK Objects");
  CreateSocialObject();
  CreateInAppReviewObject();
}

void TidewellObject::CreateSocialObject() {
  TwResources::Instantiate(TwResources::kSocialObject);
}

void TidewellObject::CreateInAppReviewObject() {
  engine::GameObject* go = TwResources::Instantiate(TwResources::kInAppReviewObject);
  if (!go) return;
  auto* review = go->GetComponent<ITwInAppReviewObject>();
  if (!review) {
    engine::log::Error("TW-> The template \"{}\" carries no review object",
                       TwResources::kInAppReviewObject);
    return;
  }
  // The interface is not itself a component type, so a cross-cast gets the component for the Ref,
  // and ReviewObject() casts back. Each new review object replaces the previous one here.
  twInAppReviewObject = dynamic_cast<engine::Component*>(review);
  review->Initialize();
}

ITwInAppReviewObject* TidewellObject::ReviewObject() const {
  return dynamic_cast<ITwInAppReviewObject*>(twInAppReviewObject.get());
}

void TidewellObject::CreateTwSpecialEvent() {
  // The reporter is created if at least one of the two frame-rate settings is on, and once only
  // while it lives, since it persists across scenes.
  if (!settings_.SubmitFpsAverage && !settings_.SubmitFpsCritical) return;
  if (tWSpecialEvents) return;
  engine::GameObject* go = engine::GameObject::Create("TWSpecialEvent");
  tWSpecialEvents = go->AddComponent<TWSpecialEvents>();
  engine::DontDestroyOnLoad(go);
}

}  // namespace game::TidewellSDK
