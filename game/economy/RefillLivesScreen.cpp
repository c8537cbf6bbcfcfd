/*
 * Runs a buy-a-life screen that keeps a pause task alive through one flag. Activate sets the flag
 * and queues the task, which waits frame by frame; LifeAdded clears the flag, and that lets the
 * task finish. Coins and a rewarded video both end in LifeAdded, while a failed payment or video
 * leaves the screen open.
 */
#include "game/economy/RefillLivesScreen.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/IGameStateManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RefillLives.h"
#include "game/services/TideWrapper.h"
#include "game/ui/NoInternetUI.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {

void RefillLivesScreen::OnCloned(const engine::CloneMap& map) {
  map.Remap(coinBuyButton);
  map.Remap(RVButton);
  map.Remap(uIPanelAnimation);
}

void RefillLivesScreen::Activate() {
  gameObject().SetActive(true);
  CoinManager* coins = CoinManager::Instance();
  if (coinBuyButton) coinBuyButton->SetActive(coins && coins->CanPay(PRICE));
  // Set before the task is queued: HoldWhileOpen tests the flag first and would end at once if it
  // were still false.
  isActivated_ = true;
  if (IGameStateManager* loop = IGameStateManager::Find()) {
    loop->AddPauseTask(HoldWhileOpen(engine::Ref<RefillLivesScreen>(this)), "RefillLivesScreen");
  } else {
    engine::log::Error("RefillLivesScreen: no game loop; the game is not held while it is open");
  }
}

// Static and given a Ref, so the coroutine does not depend on a bare this pointer: if the screen
// is destroyed while open, the loop ends and the hold is released.
engine::Routine RefillLivesScreen::HoldWhileOpen(engine::Ref<RefillLivesScreen> screen) {
  while (screen && screen->isActivated_) co_await engine::NextFrame{};
}

void RefillLivesScreen::OnCoinButton() {
  LivesManager* lives = LivesManager::Instance();
  // Tested before payment, so no coins are taken when there is nowhere to add the life.
  if (!lives) {
    engine::log::Error("RefillLivesScreen: no lives in the loaded scenes; the life is not sold");
    return;
  }
  // Nothing to buy at full lives: the player plays on without paying.
  if (lives->CurrentLives() >= lives->MaxLives()) {
    LifeAdded();
    return;
  }
  CoinManager* coins = CoinManager::Instance();
  if (!coins || !coins->TryPay(PRICE, ResourceItemType::Extra, RefillLives::EXTRA_LIFE_RESOURCE_ID))
    return;
  lives->AddLives(1);
  LifeAdded();
}

void RefillLivesScreen::OnRVButton() {
  engine::Ref<RefillLivesScreen> self(this);
  // The result may arrive after the screen is gone; the Ref then turns the callback into a no-op.
  TideWrapper::ShowRewardedVideo(RV_PLACEMENT, [self](TideRVResult result) {
    if (RefillLivesScreen* screen = self.get()) screen->OnRewardedAd(result);
  });
}

void RefillLivesScreen::OnRewardedAd(TideRVResult result) {
  switch (result) {
    case TideRVResult::Success:
      // With no lives manager the screen still closes, so the game does not stay held.
      if (LivesManager* lives = LivesManager::Instance()) lives->AddLives(1);
      LifeAdded();
      break;
    case TideRVResult::NoInternet:
      if (NoInternetUI* popUp = NoInternetUI::Instance()) popUp->ShowPanel();
      break;
    case TideRVResult::Fail:
    case TideRVResult::NotAvailable:
      break;
  }
}

void RefillLivesScreen::LifeAdded() {
  isActivated_ = false;
  if (uIPanelAnimation) uIPanelAnimation->Hide();
  gameObject().SetActive(false);
}

}  // namespace game
