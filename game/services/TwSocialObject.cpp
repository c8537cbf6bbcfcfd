/*
 * Brings the social SDK up or reports an activation: Awake and a return from pause both check
 * IsInitialized first, since a running SDK needs only ActivateApp and one not yet up goes through
 * Init.
 */
#include "game/services/TwSocialObject.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/ISocial.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {

void TwSocialObject::Awake() {
  sdk::ISocial& social = sdk::Services::Get().social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  social.Init([] { InitCallback(); }, [](bool shown) { OnHideGame(shown); });
}

void TwSocialObject::InitCallback() {
  // The callback can arrive after the services are gone, so Current is tested for null; no
  // component state is used, so the object itself may be gone too.
  sdk::Services* services = sdk::Services::Current();
  if (!services) return;
  if (services->social().IsInitialized()) {
    services->social().ActivateApp();
  } else {
    engine::log::Warn("TW--> The social SDK failed to initialise");
  }
}

void TwSocialObject::OnHideGame(bool isGameShown) {
  engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
}

void TwSocialObject::OnApplicationPause(bool paused) {
  if (paused) return;
  sdk::ISocial& social = sdk::Services::Get().social();
  if (social.IsInitialized()) {
    social.ActivateApp();
    return;
  }
  social.Init(
      [] {
        if (sdk::Services* services = sdk::Services::Current()) services->social().ActivateApp();
      },
      nullptr);
}

}  // namespace game::TidewellSDK
