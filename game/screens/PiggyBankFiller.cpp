/*
 * Listens for completed levels while enabled and pays each main-road win into the piggy bank. The
 * amount is built from the complete screen's own two calculations, the coin reward and the piggy
 * bank's share of it, so it follows any change made there.
 */
#include "game/screens/PiggyBankFiller.h"

#include "game/core/EventHub.h"
#include "game/economy/PiggyBank.h"
#include "game/puzzle/Level.h"
#include "game/screens/LevelCompleteController.h"
#include "game/screens/LevelCompleteControllerAd.h"

namespace game {

void PiggyBankFiller::OnEnable() {
  if (EventHub* hub = EventHub::Instance())
    subscriptions_.push_back(
        hub->OnLevelCompleted.AddListener([this](Level* l) { OnLevelCompleted(l); }, 0, this));
}

void PiggyBankFiller::OnDisable() {
  subscriptions_.clear();
}

int PiggyBankFiller::CoinsFor(const Level& level) {
  return LevelCompleteControllerAd::PiggyBankCoinCount(
      LevelCompleteController::CoinReward(level.TotalWormCount()));
}

void PiggyBankFiller::OnLevelCompleted(Level* level) {
  if (!level || level->IsChallengeLevel()) return;
  if (PiggyBank* bank = PiggyBank::Instance()) bank->AddCoins(CoinsFor(*level));
}

}  // namespace game
