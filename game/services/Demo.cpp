/*
 * Drives a sample scene for the ad kit: the banner is requested at start, and a successful
 * rewarded video shows a feedback object that a delayed call hides again.
 */
#include "game/services/Demo.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/services/Tidewell.h"

namespace game::TidewellSDK {

void Demo::Start() {
  if (engine::GameObject* feedback = rewardedAdFeedbackText.get()) feedback->SetActive(false);
  Tidewell::ShowBanner();
}

void Demo::CallRewardedVideoAd() {
  // The answer can come after a scene reload, so the callback holds a Ref and stops when the
  // component is gone.
  engine::Ref<Demo> self(this);
  Tidewell::ShowRewardedVideo("DemoAd", [self](bool success) {
    Demo* demo = self.get();
    if (!demo) return;
    if (!success) {
      engine::log::Info("Rewarded ad failed");
      return;
    }
    if (engine::GameObject* feedback = demo->rewardedAdFeedbackText.get())
      feedback->SetActive(true);
    demo->After(2.0f, [demo] { demo->HideRewardedAdSuccessFeedback(); });
  });
}

void Demo::HideRewardedAdSuccessFeedback() {
  if (engine::GameObject* feedback = rewardedAdFeedbackText.get()) feedback->SetActive(false);
}

void Demo::ReloadScene() {
  // Single mode replaces what is loaded with a fresh copy of this scene.
  if (engine::Scene* scene = gameObject().scene())
    engine::Engine::Current().scenes().LoadSceneAsync(scene->buildIndex(),
                                                      engine::LoadSceneMode::Single);
}

}  // namespace game::TidewellSDK
