#pragma once
// The gem wallet, the scene's one instance: balance under "gems_" (decimal
// text, default 300), payments, gains and the change event with the signed
// change. Loaded when the component is created, before anything starts;
// every change is saved at once.
#include <cstdint>
#include <string>
#include <string_view>

#include "game/core/ICurrencyWallet.h"
#include "game/core/Singleton.h"
#include "game/economy/CurrencyWallet.h"

namespace game {

class GemManager : public Singleton<GemManager>, public IGemWallet {
 public:
  static constexpr std::string_view GEM_KEY = "gems_";
  static constexpr int64_t DEFAULT_GEMS = 300;

  GemManager();
  GemManager(const GemManager&) = delete;

  void Awake() override;

  int64_t GemCount() const { return wallet_.Count(); }
  // Raises the event; does not save.
  void SetGemCountProperty(int64_t value) { wallet_.SetCountProperty(value); }
  int64_t LastChange() const { return wallet_.LastChange(); }

  bool CanPay(int64_t price) const override { return wallet_.CanPay(price); }
  bool TryPay(int64_t price, ResourceItemType itemType, const std::string& itemId,
              const ResourceCustomData& customData = {}) override {
    return wallet_.TryPay(price, itemType, itemId, customData);
  }
  void RemoveGem(int64_t count) { wallet_.Remove(count); }
  void AddGem(int64_t count, ResourceItemType sourceType, const std::string& sourceId,
              const ResourceCustomData& customData = {}) {
    wallet_.Add(count, sourceType, sourceId, customData);
  }
  // For effects that have reported the gain themselves.
  void AddGemNoResourceEvent(int64_t count) { wallet_.AddNoResourceEvent(count); }
  // No caller in the game yet.
  void SetGemCount(int32_t count) { wallet_.SetCount(count); }

  engine::Event<int64_t>& OnGemCountChange() { return wallet_.onChange; }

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
