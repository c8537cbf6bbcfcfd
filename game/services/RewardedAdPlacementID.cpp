/*
 * Turns a placement value into the text of its enumerator, with the number as fallback.
 */
#include "game/services/RewardedAdPlacementID.h"

namespace game {

// The strings are separate literals: renaming an enumerator leaves its text unchanged, and a new
// one needs its own case here.
std::string PlacementName(RewardedAdPlacementID id) {
  switch (id) {
    case RewardedAdPlacementID::None:
      return "None";
    case RewardedAdPlacementID::EXTRA_PAINTBALL_RV:
      return "EXTRA_PAINTBALL_RV";
    case RewardedAdPlacementID::WINSTREAK_SHIELD_RV:
      return "WINSTREAK_SHIELD_RV";
    case RewardedAdPlacementID::PIGGY_BANK_EXTRA_COIN_RV:
      return "PIGGY_BANK_EXTRA_COIN_RV";
    case RewardedAdPlacementID::DAILY_REWARD_2X_RV:
      return "DAILY_REWARD_2X_RV";
    case RewardedAdPlacementID::LUCKY_WHEEL_RV:
      return "LUCKY_WHEEL_RV";
    case RewardedAdPlacementID::SKINSHOP_EXTRA_COIN_RV:
      return "SKINSHOP_EXTRA_COIN_RV";
    case RewardedAdPlacementID::RANK_UP_3X_RV:
      return "RANK_UP_3X_RV";
    case RewardedAdPlacementID::REFILL_EXTRA_LIFE_RV:
      return "REFILL_EXTRA_LIFE_RV";
    case RewardedAdPlacementID::SKIN_RV:
      return "SKIN_RV";
  }
  // Reached by a value with no case above; 12 gives "12".
  return std::to_string(static_cast<int>(id));
}

}  // namespace game
