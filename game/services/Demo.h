#pragma once
// The kit's sample scene: shows the banner, and a feedback object for two
// seconds after a rewarded video was watched.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game::TidewellSDK {

class Demo : public engine::Component {
 public:
  engine::Ref<engine::GameObject> rewardedAdFeedbackText;
  engine::Ref<engine::GameObject> bannerPlaceholder;

  void Start() override;
  void CallRewardedVideoAd();
  void CallInterstitialAd() {}
  void HideRewardedAdSuccessFeedback();
  void ReloadScene();
};

}  // namespace game::TidewellSDK
