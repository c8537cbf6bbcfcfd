#pragma once
// The coin wallet, the scene's one instance: balance under "coins_" (decimal
// text, default 200), payments, gains and the change event with the signed
// change. Loaded when the component is created, before anything starts;
// every change is saved at once.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/ICurrencyWallet.h"
#include "game/core/Singleton.h"
#include "game/economy/CurrencyWallet.h"

namespace game {

class CoinManager : public Singleton<CoinManager>, public ICoinWallet {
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

  bool CanPay(int64_t price) const override { return wallet_.CanPay(price); }
  bool TryPay(int64_t price, ResourceItemType itemType, const std::string& itemId,
              const ResourceCustomData& customData = {}) override {
    return wallet_.TryPay(price, itemType, itemId, customData);
  }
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

  // The wallet contract, under its own names.
  int64_t Count() const override { return wallet_.Count(); }
  void Add(int64_t count, ResourceItemType sourceType, const std::string& sourceId,
           const ResourceCustomData& customData = {}) override {
    wallet_.Add(count, sourceType, sourceId, customData);
  }
  void AddNoResourceEvent(int64_t count) override { wallet_.AddNoResourceEvent(count); }
  void ReportGain(int64_t count, ResourceItemType sourceType,
                  const std::string& sourceId) override {
    wallet_.ReportGain(count, sourceType, sourceId);
  }
  engine::Event<int64_t>& OnCountChange() override { return wallet_.onChange; }

 private:
  CurrencyWallet wallet_;
};

}  // namespace game
