#pragma once
// Starts the attribution service with the Android record's key, tells it the
// store and turns on event caching, and reconnects on every return from a
// pause.
#include "engine/core/Component.h"
#include "game/services/TidewellSettingsAsset.h"

namespace sdk {
class IAttributionInstance;
}

namespace game::TidewellSDK {

class TwAttributionObject : public engine::Component {
 public:
  void Initialize(const TidewellSettingsAsset& settings);
  // Null when the settings hold no key.
  sdk::IAttributionInstance* GetInstance();
  void SetAppStore();
  void Connect();
  void SendConversionValue(int) {}

  void OnApplicationPause(bool paused) override;

 private:
  TidewellSettingsAsset settings_;
};

}  // namespace game::TidewellSDK
