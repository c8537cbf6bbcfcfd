/*
 * Runs the pop-up that gives one life for coins or for a watched ad. Show stores the opener's
 * callbacks and picks the coin button that fits the balance. Both ways of getting a life meet in
 * AddLife, which reports the life and then goes through Close, the same path as leaving without
 * one.
 */
#include "game/economy/RefillLives.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/services/AnalyticEventsNotifier.h"
#include "game/services/RewardedAdButton.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {

void RefillLives::Start() {
  if (RewardedAdButton* ad = adButton.get())
    ad->onSuccess.AddListener([this] { OnRVSuccess(); }, this);
}

void RefillLives::OnCloned(const engine::CloneMap& map) {
  map.Remap(coinGrayButton);
  map.Remap(coinGrayText);
  map.Remap(coinGreenButton);
  map.Remap(coinGreenText);
  map.Remap(adButton);
  map.Remap(panelAnimation);
}

void RefillLives::Show(std::function<void()> lifeAddedCallback, std::function<void()> onClose) {
  onLifeAdded_ = std::move(lifeAddedCallback);
  onClose_ = std::move(onClose);
  const std::string price = std::to_string(ExtraLifePrice());
  if (coinGrayText) coinGrayText->SetText(price);
  if (coinGreenText) coinGreenText->SetText(price);
  CoinManager* coins = CoinManager::Instance();
  // With no coin manager the price counts as not covered, so the gray button is shown.
  const bool canPay = coins && coins->CanPay(ExtraLifePrice());
  if (coinGreenButton) coinGreenButton->SetActive(canPay);
  if (coinGrayButton) coinGrayButton->SetActive(!canPay);
  if (panelAnimation) panelAnimation->Show();
  isOpen_ = true;
}

bool RefillLives::LivesAreFull() const {
  LivesManager* lives = LivesManager::Instance();
  // False when there is no lives manager, so OnBuyLifeButton has to test for that case separately.
  return lives && lives->CurrentLives() >= lives->MaxLives();
}

void RefillLives::OnBuyLifeButton() {
  if (LivesAreFull()) {
    engine::log::Info("RefillLives: lives are full; nothing is charged");
    AddLife();
    return;
  }
  // Must come before TryPay: otherwise coins could be taken with no manager to receive the life.
  if (!LivesManager::Instance()) {
    engine::log::Error("RefillLives: no lives in the loaded scenes; the life is not sold");
    return;
  }
  CoinManager* coins = CoinManager::Instance();
  // A failed payment leaves the pop-up open with its callbacks still stored.
  if (!coins || !coins->TryPay(ExtraLifePrice(), ResourceItemType::Extra, EXTRA_LIFE_RESOURCE_ID))
    return;
  AnalyticEventsNotifier::NotifyLifeCoinBuy();
  AddLife();
}

void RefillLives::OnRVSuccess() {
  AddLife();
}

void RefillLives::AddLife() {
  if (LivesManager* lives = LivesManager::Instance()) lives->AddLives(1);
  // Taken out of the field before the call, so the callback cannot run twice even if it leads back
  // here. A moved-from std::function has no guaranteed state, hence the explicit null.
  std::function<void()> added = std::move(onLifeAdded_);
  onLifeAdded_ = nullptr;
  if (added) added();
  Close();
}

void RefillLives::Close() {
  if (panelAnimation) panelAnimation->Hide();
  // The flag is cleared before the callback runs, so a nested or repeated Close finds the pop-up
  // closed and reports nothing.
  const bool wasOpen = isOpen_;
  isOpen_ = false;
  std::function<void()> closed = std::move(onClose_);
  onClose_ = nullptr;
  // Closing without a life drops this callback unrun.
  onLifeAdded_ = nullptr;
  if (wasOpen && closed) closed();
}

}  // namespace game
