#pragma once
// Starts the social-network SDK when created (or, once it is up, reports the
// app's activation) and again on every return from a pause. While the SDK's
// own interface covers the game, game time stands still.
#include "engine/core/Component.h"

namespace game::TidewellSDK {

class TwSocialObject : public engine::Component {
 public:
  void Awake() override;
  void OnApplicationPause(bool paused) override;

  static void InitCallback();
  static void OnHideGame(bool isGameShown);
};

}  // namespace game::TidewellSDK
