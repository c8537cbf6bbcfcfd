#pragma once
// The wallet contract of core answered by a CurrencyWallet: what the coin and
// gem managers share. Each manager adds its own names on top (CoinCount,
// AddGem, ...) over the same `wallet_`.
#include <cstdint>
#include <string>
#include <utility>

#include "game/core/ICurrencyWallet.h"
#include "game/economy/CurrencyWallet.h"

namespace game {

template <class Contract>
class WalletContract : public Contract {
 public:
  int64_t Count() const override { return wallet_.Count(); }
  bool CanPay(int64_t price) const override { return wallet_.CanPay(price); }
  bool TryPay(int64_t price, ResourceItemType itemType, const std::string& itemId,
              const ResourceCustomData& customData = {}) override {
    return wallet_.TryPay(price, itemType, itemId, customData);
  }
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

 protected:
  explicit WalletContract(CurrencyWallet::Settings settings) : wallet_(std::move(settings)) {}

  CurrencyWallet wallet_;
};

}  // namespace game
