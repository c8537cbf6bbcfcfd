#pragma once
// Placements of the scene's rewarded-ad buttons. The value's name is the
// placement text sent with the request, and reaches the ad reports as it is.
#include <string>

namespace game {

enum class RewardedAdPlacementID : int {
  None = 0,  // the button does nothing
  EXTRA_PAINTBALL_RV = 1,
  WINSTREAK_SHIELD_RV = 2,
  PIGGY_BANK_EXTRA_COIN_RV = 3,
  DAILY_REWARD_2X_RV = 4,
  LUCKY_WHEEL_RV = 5,
  SKINSHOP_EXTRA_COIN_RV = 6,
  RANK_UP_3X_RV = 7,
  REFILL_EXTRA_LIFE_RV = 8,
  SKIN_RV = 9,
};

// The value's name ("REFILL_EXTRA_LIFE_RV"); a value outside the list gives its number.
std::string PlacementName(RewardedAdPlacementID id);

}  // namespace game
