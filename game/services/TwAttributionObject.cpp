/*
 * Configures the attribution instance, then connects it. The settings are stored first because
 * GetInstance reads the key from them on each call, and store and caching are set before Connect.
 */
#include "game/services/TwAttributionObject.h"

#include "engine/core/Log.h"
#include "sdk/IAttribution.h"
#include "sdk/Services.h"

namespace game::TidewellSDK {

void TwAttributionObject::Initialize(const TidewellSettingsAsset& settings) {
  settings_ = settings;
  SetAppStore();
  Connect();
}

// Fetched anew for each use instead of being kept, so callers must check for null, which is also
// the result without services.
sdk::IAttributionInstance* TwAttributionObject::GetInstance() {
  sdk::Services* services = sdk::Services::Current();
  return services ? services->attribution().GetInstance(settings_.Android.AttributionSDKKey)
                  : nullptr;
}

void TwAttributionObject::SetAppStore() {
  sdk::IAttributionInstance* instance = GetInstance();
  if (!instance) {
    engine::log::Warn("TW--> No attribution key in the kit's settings; attribution is off");
    return;
  }
  instance->SetAppStore(sdk::AppStore::GooglePlay);
  engine::log::Info("TW--> Attribution app store set to Google Play");
  instance->SetEventCachingEnabled(true);
}

void TwAttributionObject::Connect() {
  if (sdk::IAttributionInstance* instance = GetInstance()) instance->Connect();
}

void TwAttributionObject::OnApplicationPause(bool paused) {
  // Going into the pause needs no action; the return from it connects again.
  if (!paused) Connect();
}

}  // namespace game::TidewellSDK
