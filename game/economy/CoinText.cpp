/*
 * Gives CurrencyText the coin event and a balance reader that looks the manager up on each call,
 * keeping no pointer.
 */
#include "game/economy/CoinText.h"

#include "game/economy/CoinManager.h"

namespace game {

void CoinText::Start() {
  CoinManager* coins = CoinManager::Instance();
  Show(
      coins ? &coins->OnCoinCountChange() : nullptr,
      []() -> std::optional<int64_t> {
        if (CoinManager* wallet = CoinManager::Instance()) return wallet->CoinCount();
        return std::nullopt;
      },
      "CoinText", "coin");
}

}  // namespace game
