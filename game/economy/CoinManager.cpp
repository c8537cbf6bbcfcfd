#include "game/economy/CoinManager.h"

namespace game {

CoinManager::CoinManager()
    : wallet_({std::string(COIN_KEY), DEFAULT_COINS, "coin", "CoinManager"}) {}

void CoinManager::Awake() {
  wallet_.Load();
}

}  // namespace game
