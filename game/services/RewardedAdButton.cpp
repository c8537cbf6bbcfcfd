/*
 * Connects a UI button to the rewarded-video request: a tap sends the placement's name to
 * TideWrapper, and the result comes back through OnRewardedAd.
 */
#include "game/services/RewardedAdButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/services/TideWrapper.h"
#include "game/ui/NoInternetUI.h"

namespace game {

void RewardedAdButton::Awake() {
  // Looked up only when the scene set none; if there is still none, no listener is added.
  if (!button) button = GetComponent<engine::ui::Button>();
  if (engine::ui::Button* b = button.get()) {
    engine::Ref<RewardedAdButton> self(this);
    b->onClick.AddListener(
        [self] {
          if (self) self->OnButtonClick();
        },
        this);
  }
}

void RewardedAdButton::OnCloned(const engine::CloneMap& map) {
  // Without this a clone would keep its original's button, since Awake leaves a set reference
  // alone.
  map.Remap(button);
}

void RewardedAdButton::OnButtonClick() {
  if (placementID == RewardedAdPlacementID::None) return;
  // The answer may come after this button is gone.
  engine::Ref<RewardedAdButton> self(this);
  TideWrapper::ShowRewardedVideo(PlacementName(placementID), [self](TideRVResult result) {
    if (RewardedAdButton* b = self.get()) b->OnRewardedAd(result);
  });
}

void RewardedAdButton::OnRewardedAd(TideRVResult result) {
  switch (result) {
    case TideRVResult::Success:
      // Listeners of the general event run before those of onSuccess; the failure branch keeps the
      // same order.
      callback.Raise(true);
      onSuccess.Raise();
      break;
    case TideRVResult::NoInternet:
      if (NoInternetUI* popUp = NoInternetUI::Instance()) popUp->ShowPanel();
      break;
    case TideRVResult::Fail:
    case TideRVResult::NotAvailable:
      callback.Raise(false);
      onFail.Raise();
      break;
  }
}

}  // namespace game
