#pragma once
// Where a currency change comes from or goes to, for analytics and granting.
namespace game {

enum class ResourceItemType : int {
  Cosmetics = 0,
  Extra = 1,
  PowerUp = 2,
  Rank = 3,
  ProgressionBar = 4,
  LevelComplete = 5,
  RewardedVideo = 6,
  Painting = 7,
  Mission = 8,
  Challenge = 9,
  LuckyWheel = 10,
  DailyReward = 11,
  IAP = 12,
};

}  // namespace game
