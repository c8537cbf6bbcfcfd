/*
 * Drives one menu card for a challenge. Init binds the data and subscribes to its events; from
 * then on each event leads back to Refresh or ChangeReward, which read the state anew from the
 * data. Refresh picks a face, and ShowCard switches the face objects. The buttons go the other
 * way, passing the challenge to the ChallengeLevel menu, directly or after a rewarded ad.
 */
#include "game/challenges/ChallengeButtonCard.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/challenges/ChallengeAsset.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/challenges/ChallengeLevelCompletedStateController.h"
#include "game/core/RefSetters.h"
#include "game/economy/RewardData.h"
#include "game/services/TideRVResult.h"
#include "game/services/TideWrapper.h"
#include "game/ui/NoInternetUI.h"

namespace game {

void ChallengeButtonCard::Init(std::shared_ptr<ChallengeAsset> data, int index, int playerLevel) {
  data_ = std::move(data);
  cardLevel_ = index + 1;
  // Emptied before the null check, so a card bound again, even to no data, keeps no entries for
  // its earlier challenge.
  subscriptions_.clear();
  if (!data_) return;
  // The callbacks test this reference before use because the card may be gone when they run.
  engine::Ref<ChallengeButtonCard> self(this);
  auto refresh = [self] {
    if (self) self->Refresh();
  };
  subscriptions_.push_back(data_->UnlockedEvent.Subscribe(refresh, this));
  subscriptions_.push_back(data_->CompletedEvent.Subscribe(refresh, this));
  subscriptions_.push_back(data_->FailedEvent.Subscribe(refresh, this));
  subscriptions_.push_back(data_->ChangeRewardEvent.Subscribe(
      [self] {
        if (self) self->ChangeReward();
      },
      this));
  // Comes after subscribing, so Unlock() already triggers one Refresh through the event. With
  // unlockLevel 20, a player at level 20 unlocks it.
  if (playerLevel >= data_->unlockLevel && !data_->IsUnlocked()) data_->Unlock();
  Refresh();
  if (auto* t = number_text.get()) t->SetText(std::to_string(cardLevel_));
}

// The order of the tests matters: a challenge failed once and won later may still have its failure
// key, and must show as completed.
void ChallengeButtonCard::Refresh() {
  if (!data_) return;
  if (!data_->IsUnlocked()) {
    ShowCard(Face::Locked);
    SetActive(rewardGo, false);
    if (auto* t = unlockLevel_text.get()) t->SetText("Level " + std::to_string(data_->unlockLevel));
  } else if (data_->IsCompleted()) {
    ShowCard(Face::Completed);
    SetActive(rewardGo, false);
  } else if (data_->IsFailed()) {
    ShowCard(Face::Failed);
    SetActive(rewardGo, true);
  } else {
    SetUnlocked();
  }
  // Undoes SetComingSoon, which hides the number.
  SetActive(number, true);
}

void ChallengeButtonCard::SetUnlocked() {
  ShowCard(Face::Unlocked);
  SetActive(rewardGo, true);
  SetActive(challengeSpriteTime, data_->IsTimeRush());
  SetActive(challengeSpriteColorBox, data_->IsColorBox());
  SetActive(challengeSpriteEscape, data_->IsTreasureHunt());
  SetActive(challengeSpriteFriend, data_->IsPlaymate());
  ChangeReward();
}

void ChallengeButtonCard::ChangeReward() {
  if (!data_) return;
  // An unset callback counts as a collection not yet painted.
  const bool painted = collectionPainted && collectionPainted();
  std::shared_ptr<const RewardData> r =
      ChallengeLevelCompletedStateController::ShownReward(*data_, painted);
  if (!r) return;
  if (auto* t = reward_text.get()) t->SetText(std::to_string(r->Count()));
  if (auto* icon = reward_icon.get())
    if (engine::ui::SpriteFactory::Default().Has(r->Icon()))
      icon->SetSprite(engine::ui::SpriteFactory::Default().Get(r->Icon()));
}

void ChallengeButtonCard::SetComingSoon() {
  ShowCard(Face::ComingSoon);
  SetActive(rewardGo, false);
  SetActive(number, false);
}

// Every face object is set by comparison with the one requested, so switching needs no knowledge
// of the previous face.
void ChallengeButtonCard::ShowCard(Face face) {
  face_ = face;
  SetActive(unlocked, face == Face::Unlocked);
  SetActive(completed, face == Face::Completed);
  SetActive(failed, face == Face::Failed);
  SetActive(locked, face == Face::Locked);
  SetActive(comingSoon, face == Face::ComingSoon);
}

void ChallengeButtonCard::OnPlayButton() {
  // Completed challenges pass this check, only locked ones or a missing challenge stop here.
  if (!data_ || !data_->IsUnlocked()) return;
  if (ChallengeLevel* menu = ChallengeLevel::Instance()) menu->PlayChallenge(data_);
}

void ChallengeButtonCard::OnPlayAgainButton() {
  // The ad's result may arrive after the card has been destroyed, hence the checked reference in
  // the callback.
  engine::Ref<ChallengeButtonCard> self(this);
  TideWrapper::ShowRewardedVideo(CHALLENGE_PLAY_AGAIN_RV_PLACEMENT, [self](TideRVResult result) {
    if (self) self->OnRewardedAd(result);
  });
}

void ChallengeButtonCard::OnRewardedAd(TideRVResult result) {
  // Only a successful ad starts the run; results other than these two leave the card as it is.
  if (result == TideRVResult::Success) {
    OnPlayButton();
  } else if (result == TideRVResult::NoInternet) {
    if (NoInternetUI* popUp = NoInternetUI::Instance()) popUp->ShowPanel();
  }
}

}  // namespace game
