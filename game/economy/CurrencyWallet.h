#pragma once
// The balance of one currency: kept in the key-value store as decimal text
// (so it keeps 64 bits), changed only through the operations below, each of
// which raises the change event with the signed change after the balance is
// updated and before it is saved. Spends and gains with a source are
// reported to analytics. CoinManager and GemManager each hold one.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "game/core/ResourceItemType.h"
#include "game/services/AnalyticEventsNotifier.h"

namespace game {

class CurrencyWallet {
 public:
  struct Settings {
    std::string key;       // "coins_"
    int64_t defaultCount;  // 200
    std::string currency;  // "coin", for analytics
    std::string owner;     // "CoinManager", for logs
  };

  explicit CurrencyWallet(Settings settings);
  CurrencyWallet(const CurrencyWallet&) = delete;
  CurrencyWallet& operator=(const CurrencyWallet&) = delete;

  // Reads the stored balance (the default when there is none, or when the
  // stored text is not a whole number: logged with the text, which stays in
  // the store until the next change) and raises the event with it. No save.
  void Load();

  int64_t Count() const { return count_; }
  // The latest signed change.
  int64_t LastChange() const { return change_; }
  // The property setter: event, no save.
  void SetCountProperty(int64_t value);

  bool CanPay(int64_t price) const { return count_ >= price; }
  // Pays when the balance covers the price, then reports a sink.
  bool TryPay(int64_t price, ResourceItemType itemType, const std::string& itemId,
              const ResourceCustomData& customData);
  // Never below 0.
  void Remove(int64_t count);
  // Adds, saves, then reports a source.
  void Add(int64_t count, ResourceItemType sourceType, const std::string& sourceId,
           const ResourceCustomData& customData);
  void AddNoResourceEvent(int64_t count);
  // Reports a gain without adding it (the blasts credit theirs as they land).
  void ReportGain(int64_t count, ResourceItemType sourceType, const std::string& sourceId) const;
  // Any value, negative included (the debug menu).
  void SetCount(int32_t count);

  engine::Event<int64_t> onChange;

  // The whole text as a decimal signed 64-bit number, or nothing.
  static std::optional<int64_t> ParseBalance(std::string_view text);

 private:
  void Change(int64_t newCount);
  void Save() const;

  Settings settings_;
  int64_t change_ = 0;
  int64_t count_ = 0;
};

}  // namespace game
