/*
 * Maps resource kinds to fixed text ids through a switch, with one fallback for the rest.
 */
#include "game/services/ResourceItemTypeExtensions.h"

namespace game {

// The ids are not always the lower-case enumerator: RewardedVideo gives "rv" and DailyReward gives
// "daily".
std::string ResourceItemTypeExtensions::StringID(ResourceItemType type) {
  switch (type) {
    case ResourceItemType::Cosmetics:
      return "cosmetics";
    case ResourceItemType::Extra:
      return "extra";
    case ResourceItemType::PowerUp:
      return "powerup";
    case ResourceItemType::Rank:
      return "rank";
    case ResourceItemType::ProgressionBar:
      return "progressionbar";
    case ResourceItemType::LevelComplete:
      return "levelcomplete";
    case ResourceItemType::RewardedVideo:
      return "rv";
    case ResourceItemType::Painting:
      return "painting";
    case ResourceItemType::Mission:
      return "mission";
    case ResourceItemType::Challenge:
      return "challenge";
    case ResourceItemType::LuckyWheel:
      return "luckywheel";
    case ResourceItemType::DailyReward:
      return "daily";
    case ResourceItemType::IAP:
      return "iap";
  }
  // The switch has no default label, so compilers that warn about unhandled enumerators can point
  // out a new kind.
  return "undefined_type";
}

}  // namespace game
