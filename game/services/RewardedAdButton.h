#pragma once
// A button that asks for a rewarded video for its placement and hands the
// answer to the events the scene binds: `callback` (true on success) and
// onSuccess or onFail. Without a connection it shows the no-connection
// pop-up instead and raises none of them. It does not lock itself while a
// video is on screen; the kit keeps only the latest request's callback.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"
#include "game/services/RewardedAdPlacementID.h"
#include "game/services/TideRVResult.h"

namespace engine::ui {
class Button;
}

namespace game {

class RewardedAdButton : public engine::Component {
 public:
  // The button on this object unless the scene sets another.
  engine::Ref<engine::ui::Button> button;
  RewardedAdPlacementID placementID = RewardedAdPlacementID::None;
  engine::ui::UIEvent<bool> callback;
  engine::ui::UIEvent<> onSuccess;
  engine::ui::UIEvent<> onFail;

  void Awake() override;
  void OnCloned(const engine::CloneMap& map) override;

  void OnButtonClick();
  void OnRewardedAd(TideRVResult result);
};

}  // namespace game
