/*
 * Holds a currency balance and funnels its updates through Change, which records the difference
 * and notifies listeners. Operations that must last call Save afterwards, so a listener runs while
 * the store still has the old value. Stored text is parsed strictly and brought into range on
 * Load, and payments and gains build on the same few steps.
 */
#include "game/economy/CurrencyWallet.h"

#include <charconv>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/SavedNumbers.h"

namespace game {
namespace {

// Balances only grow by rewards, but a damaged store can hold anything near the limit.
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum;
  if (__builtin_add_overflow(a, b, &sum))
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return sum;
}

}  // namespace

CurrencyWallet::CurrencyWallet(Settings settings) : settings_(std::move(settings)) {}

std::optional<int64_t> CurrencyWallet::ParseBalance(std::string_view text) {
  int64_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(first, last, value);
  // from_chars stops at the first character it cannot use, so "12a" parses as 12 with end before
  // the "a"; requiring end to reach last rejects it. Values beyond 64 bits set error.
  if (error != std::errc() || end != last || text.empty()) return std::nullopt;
  return value;
}

void CurrencyWallet::Load() {
  const std::string fallback = std::to_string(settings_.defaultCount);
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const std::string text = store ? store->GetString(settings_.key, fallback) : fallback;
  int64_t loaded = settings_.defaultCount;
  if (std::optional<int64_t> parsed = ParseBalance(text)) {
    // Play never takes a balance below zero, and a negative one would overflow
    // the change announced with the next payment.
    loaded = SavedNumbers::Clamp(settings_.owner, settings_.key, *parsed, 0,
                                 std::numeric_limits<int64_t>::max());
  } else {
    engine::log::Error("{}: the stored \"{}\" is not a whole number (\"{}\"); using {}",
                       settings_.owner, settings_.key, text, settings_.defaultCount);
  }
  // Starting from zero makes the announced change equal the loaded balance, also when Load runs
  // again: a stored "350" raises 350.
  count_ = 0;
  Change(loaded);
}

void CurrencyWallet::Change(int64_t newCount) {
  // The change is computed first: a listener reading the balance sees the new one.
  change_ = newCount - count_;
  count_ = newCount;
  onChange.Raise(change_);
}

void CurrencyWallet::Save() const {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetString(settings_.key, std::to_string(count_));
}

void CurrencyWallet::SetCountProperty(int64_t value) {
  Change(value);
}

bool CurrencyWallet::TryPay(int64_t price, ResourceItemType itemType, const std::string& itemId,
                            const ResourceCustomData& customData) {
  // Nothing is changed, saved or reported when the balance falls short. Otherwise the balance is
  // lowered and saved before the spend is reported.
  if (!CanPay(price)) return false;
  Remove(price);
  AnalyticEventsNotifier::NotifyResourceSpend(settings_.currency, static_cast<float>(price),
                                              itemType, itemId, customData);
  return true;
}

void CurrencyWallet::Remove(int64_t count) {
  // The announced change is what was really taken: removing 50 from a balance of 30 leaves 0 and
  // raises -30, not -50.
  Change(count_ < count ? 0 : count_ - count);
  Save();
}

void CurrencyWallet::Add(int64_t count, ResourceItemType sourceType, const std::string& sourceId,
                         const ResourceCustomData& customData) {
  AddNoResourceEvent(count);
  AnalyticEventsNotifier::NotifyResourceGain(settings_.currency, static_cast<float>(count),
                                             sourceType, sourceId, customData);
}

void CurrencyWallet::ReportGain(int64_t count, ResourceItemType sourceType,
                                const std::string& sourceId) const {
  AnalyticEventsNotifier::NotifyResourceGain(settings_.currency, static_cast<float>(count),
                                             sourceType, sourceId);
}

void CurrencyWallet::AddNoResourceEvent(int64_t count) {
  Change(SaturatingAdd(count_, count));
  Save();
}

void CurrencyWallet::SetCount(int32_t count) {
  Change(static_cast<int64_t>(count));
  Save();
}

}  // namespace game
