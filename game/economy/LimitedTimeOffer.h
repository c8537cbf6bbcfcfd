#pragma once
// The special offer's clock, from player level 14: the first completed level
// from then on starts a period of 1440 minutes; a new period can start on
// every third day after the first showing; from day 8 the offer is over for
// good. Dates are ISO 8601 UTC text; one that cannot be read is logged and
// read as long ago. With the clock set back, days since the first showing
// below 0 count as 0 and the time left never exceeds one period.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "game/core/Singleton.h"

namespace game {

class Level;

class SpecialOfferHandler : public Singleton<SpecialOfferHandler> {
 public:
  static constexpr std::string_view OFFER_FIRST_SHOWED_DATE = "special_offer_first_showed:";
  static constexpr std::string_view OFFER_SHOWED_DATE = "special_offer_showed:";
  static constexpr std::string_view OFFER_ONCE = "special_offer_check_once";
  static constexpr int START_LEVEL = 14;

  SpecialOfferHandler() = default;
  SpecialOfferHandler(const SpecialOfferHandler&) = delete;

  int offerDuration = 1440;  // minutes

  void Start() override;
  void OnDestroy() override;

  bool IsOfferActive() const { return isOfferActive_; }
  bool IsOfferPermanentlyExpired() const { return isOfferPermanentlyExpired_; }
  bool ShouldShowOffer() const;
  void OnLevelCompleted(Level* level);
  void ShowOffer();
  std::chrono::minutes TimeUntilOfferEnd() const;

  // "23:59", or "Offer Ended".
  static std::string SideButtonText(std::chrono::minutes left);
  // "2h 5m", "45m", or "Offer Ended".
  static std::string PopUpText(std::chrono::minutes left);

 private:
  bool ShouldActivateOffer();
  bool HasRemainingTime();
  bool IsOfferEnded() const;
  void RenewOffer();
  void ExpireOfferPermanently();
  std::optional<engine::SystemTime> ReadDate(std::string_view key) const;

  std::optional<engine::SystemTime> activeOfferStart_;
  std::optional<engine::SystemTime> firstShownDate_;
  bool isOfferPermanentlyExpired_ = false;
  bool isOfferActive_ = false;
  engine::Subscription levelCompleted_;
};

}  // namespace game
