/*
 * Sets up the coin wallet and loads its balance on Awake.
 */
#include "game/economy/CoinManager.h"

namespace game {

CoinManager::CoinManager()
    : WalletContract({std::string(COIN_KEY), DEFAULT_COINS, "coin", "CoinManager"}) {}

void CoinManager::Awake() {
  wallet_.Load();
}

}  // namespace game
