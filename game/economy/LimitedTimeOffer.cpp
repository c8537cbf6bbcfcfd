/*
 * Decides whether a timed offer is running, from two stored dates and a stored flag that ends it
 * for good. Start loads the flag and the first date and then decides once; after that, a completed
 * level can switch the offer on through ShowOffer. The start of the current period is kept twice:
 * in the store, where the end test reads it, and in activeOfferStart_, which the countdown uses.
 */
#include "game/economy/LimitedTimeOffer.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"

namespace game {

namespace {

engine::KeyValueStore* Store() {
  return engine::KeyValueStore::Instance();
}

// An unreadable date reads as long ago: a period found there has ended.
constexpr engine::SystemTime kLongAgo{};

}  // namespace

// An absent key gives nothing, while unreadable text gives a date, so callers can tell "not shown
// yet" from "shown at an unknown time". For the first date the second case lands far past day 8
// and ends the offer for good.
std::optional<engine::SystemTime> SpecialOfferHandler::ReadDate(std::string_view key) const {
  engine::KeyValueStore* store = Store();
  if (!store || !store->HasKey(key)) return std::nullopt;
  const std::string text = store->GetString(key);
  if (std::optional<engine::SystemTime> t = engine::ParseIso8601(text)) return t;
  engine::log::Error("SpecialOffer: stored \"{}\" is not a date (\"{}\"); read as long ago", key,
                     text);
  return kLongAgo;
}

void SpecialOfferHandler::Start() {
  if (EventHub* hub = EventHub::Instance())
    levelCompleted_ =
        hub->OnLevelCompleted.AddListener([this](Level* l) { OnLevelCompleted(l); }, 0, this);
  engine::KeyValueStore* store = Store();
  // The flag and the first date must both be loaded before ShouldActivateOffer, which decides from
  // them.
  isOfferPermanentlyExpired_ = store && store->GetInt(OFFER_ONCE, 0) == 1;
  firstShownDate_ = ReadDate(OFFER_FIRST_SHOWED_DATE);
  isOfferActive_ = ShouldActivateOffer();
}

void SpecialOfferHandler::OnDestroy() {
  levelCompleted_.Reset();
}

bool SpecialOfferHandler::ShouldShowOffer() const {
  return GameManager::PlayerLevel() >= START_LEVEL && !isOfferPermanentlyExpired_;
}

void SpecialOfferHandler::OnLevelCompleted(Level*) {
  if (ShouldShowOffer()) ShowOffer();
}

void SpecialOfferHandler::ShowOffer() {
  isOfferActive_ = true;
  engine::KeyValueStore* store = Store();
  // Written at the first showing only: the day count in ShouldActivateOffer runs from this date,
  // and overwriting it would restart the eight days.
  if (store && !store->HasKey(OFFER_FIRST_SHOWED_DATE)) {
    store->SetString(OFFER_FIRST_SHOWED_DATE, engine::FormatIso8601(engine::WallClock::Now()));
    firstShownDate_ = engine::WallClock::Now();
  }
  // A stored start is kept, so completing more levels does not prolong the period.
  if (store && !store->HasKey(OFFER_SHOWED_DATE)) RenewOffer();
}

void SpecialOfferHandler::RenewOffer() {
  const engine::SystemTime now = engine::WallClock::Now();
  if (engine::KeyValueStore* store = Store())
    store->SetString(OFFER_SHOWED_DATE, engine::FormatIso8601(now));
  activeOfferStart_ = now;
}

bool SpecialOfferHandler::IsOfferEnded() const {
  // Without a stored start the period counts as ended, because long ago plus the duration is
  // already past.
  const engine::SystemTime start = ReadDate(OFFER_SHOWED_DATE).value_or(kLongAgo);
  return engine::WallClock::Now() > start + std::chrono::minutes(offerDuration);
}

// Changes state as well as answering: an ended period has its start deleted, which lets the next
// ShowOffer begin a new one, and a running period has its start loaded for TimeUntilOfferEnd.
bool SpecialOfferHandler::HasRemainingTime() {
  if (IsOfferEnded()) {
    if (engine::KeyValueStore* store = Store()) store->DeleteKey(OFFER_SHOWED_DATE);
    return false;
  }
  activeOfferStart_ = ReadDate(OFFER_SHOWED_DATE);
  return true;
}

void SpecialOfferHandler::ExpireOfferPermanently() {
  if (engine::KeyValueStore* store = Store()) {
    store->DeleteKey(OFFER_SHOWED_DATE);
    store->SetInt(OFFER_ONCE, 1);
  }
  // Set in memory as well as in the store, so ShouldShowOffer refuses at once and not only after
  // the next Start.
  isOfferPermanentlyExpired_ = true;
  isOfferActive_ = false;
}

bool SpecialOfferHandler::ShouldActivateOffer() {
  if (!ShouldShowOffer()) return false;
  if (!firstShownDate_) return HasRemainingTime();
  // Full 24-hour stretches since the first showing, not calendar days: 47 hours give 47 / 24 = 1.
  const auto hours =
      std::chrono::duration_cast<std::chrono::hours>(engine::WallClock::Now() - *firstShownDate_);
  // The clock set back before the first showing counts as its day.
  const int64_t d = std::max<int64_t>(0, hours.count() / 24);
  if (d >= 8) {
    ExpireOfferPermanently();
    return false;
  }
  if (d == 0) return HasRemainingTime();
  // Days 3 and 6 open a new period when none is running. On days 1, 2, 4, 5 and 7 the offer stays
  // on only while an earlier period still runs.
  if (d % 3 == 0 || !IsOfferEnded()) {
    if (!HasRemainingTime()) RenewOffer();
    return true;
  }
  return false;
}

std::chrono::minutes SpecialOfferHandler::TimeUntilOfferEnd() const {
  if (!isOfferActive_ || !activeOfferStart_) return std::chrono::minutes(0);
  const auto elapsed = std::chrono::duration_cast<std::chrono::minutes>(engine::WallClock::Now() -
                                                                        *activeOfferStart_);
  // A start in the future (the clock went back) never gives more than one period.
  const int64_t r = std::min<int64_t>(offerDuration, offerDuration - elapsed.count());
  // A last minute reads as ended: with a period of 1440, 1438 minutes elapsed give 2, but 1439
  // give 0.
  return std::chrono::minutes(r > 1 ? r : 0);
}

std::string SpecialOfferHandler::SideButtonText(std::chrono::minutes left) {
  if (left.count() <= 0) return "Offer Ended";
  // Hours are not wrapped at a day, so a full period of 1440 minutes reads "24:00".
  return fmt::format("{:02d}:{:02d}", left.count() / 60, left.count() % 60);
}

std::string SpecialOfferHandler::PopUpText(std::chrono::minutes left) {
  if (left.count() <= 0) return "Offer Ended";
  const int64_t h = left.count() / 60, m = left.count() % 60;
  return h >= 1 ? fmt::format("{}h {}m", h, m) : fmt::format("{}m", m);
}

}  // namespace game
