#pragma once
// The kit's persistent object. Its readiness routine waits for the
// gaming-services core to leave its uninitialised state and for the remote
// configuration to be ready (each at most until the start's deadline; the
// second not at all when the device reports no network), then
// initialises the A/B tests, creates the social and review objects and the
// frame-rate reporter, unlocks and invokes the ready callback. After that,
// every scene load gets a new social object and a new review object.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/services/Tidewell.h"
#include "game/services/TidewellSettingsAsset.h"

namespace game::TidewellSDK {

class ITwInAppReviewObject;
class TWSpecialEvents;

class TidewellObject : public engine::Component {
 public:
  // `waitDuration` is accepted for the kit's interface and not used.
  void Initialize(float waitDuration, const TidewellSettingsAsset& settings,
                  OnTidewellReady onReady);
  void RestartSdkObjects();
  void CreateSocialObject();
  void CreateInAppReviewObject();
  void CreateTwSpecialEvent();

  // True until the ready callback is about to run; scene loads are ignored
  // meanwhile.
  bool IsLocked() const { return isLocked_; }
  ITwInAppReviewObject* ReviewObject() const;
  TWSpecialEvents* SpecialEvents() const { return tWSpecialEvents.get(); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine WaitForReadiness(OnTidewellReady onReady);
  void OnSceneLoaded();

  TidewellSettingsAsset settings_;
  engine::Ref<engine::Component> twInAppReviewObject;
  engine::Ref<TWSpecialEvents> tWSpecialEvents;
  bool isLocked_ = true;
  engine::Subscription sceneLoaded_;
};

}  // namespace game::TidewellSDK
