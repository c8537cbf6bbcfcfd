#pragma once
// The coin wallet, the scene's one instance: balance under "coins_" (decimal
// text, default 200), payments, gains and the change event with the signed
// change. Loaded when the component is created, before anything starts;
// every change is saved at once.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/Singleton.h"
#include "game/economy/WalletContract.h"

namespace game {

class CoinManager : public Singleton<CoinManager>, public WalletContract<ICoinWallet> {
 public:
  static constexpr std::string_view COIN_KEY = "coins_";
  static constexpr int64_t DEFAULT_COINS = 200;

  CoinManager();
  CoinManager(const CoinManager&) = delete;

  void Awake() override;

  int64_t CoinCount() const { return wallet_.Count(); }
  // Raises the event; does not save.
  void SetCoinCountProperty(int64_t value) { wallet_.SetCountProperty(value); }
  int64_t LastChange() const { return wallet_.LastChange(); }

  void RemoveCoin(int64_t count) { wallet_.Remove(count); }
  void AddCoin(int64_t count, ResourceItemType sourceType, const std::string& sourceId,
               const ResourceCustomData& customData = {}) {
    wallet_.Add(count, sourceType, sourceId, customData);
  }
  // For effects that have reported the gain themselves.
  void AddCoinNoResourceEvent(int64_t count) { wallet_.AddNoResourceEvent(count); }
  // The debug menu's direct set.
  void SetCoinCount(int32_t count) { wallet_.SetCount(count); }

  engine::Event<int64_t>& OnCoinCountChange() { return wallet_.onChange; }
};

}  // namespace game
