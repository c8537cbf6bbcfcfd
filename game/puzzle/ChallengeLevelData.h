#pragma once
// What a level needs to know of the challenge it is played in: the challenge's
// number, unlock level and kind. The modes themselves build on this data.
#include <string>

namespace game {

enum class ChallengeLevelType : int { Time = 0, ColorBox = 1, KingWorm = 2, Friend = 3 };

class ChallengeLevelData {
 public:
  ChallengeLevelData() = default;
  ChallengeLevelData(ChallengeLevelType kind, int number, int unlock)
      : challengeNumber(number), unlockLevel(unlock), challengeLevelType(kind) {}
  virtual ~ChallengeLevelData() = default;

  int challengeNumber = 0;
  // The player level at which the challenge unlocks.
  int unlockLevel = 0;
  ChallengeLevelType challengeLevelType = ChallengeLevelType::Time;

  ChallengeLevelType Kind() const { return challengeLevelType; }
  // Time Rush, Color Box, Treasure Hunt and Playmate.
  bool IsTimeRush() const { return challengeLevelType == ChallengeLevelType::Time; }
  bool IsColorBox() const { return challengeLevelType == ChallengeLevelType::ColorBox; }
  bool IsTreasureHunt() const { return challengeLevelType == ChallengeLevelType::KingWorm; }
  bool IsPlaymate() const { return challengeLevelType == ChallengeLevelType::Friend; }
};

}  // namespace game
