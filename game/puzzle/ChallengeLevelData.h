#pragma once
// What a level needs to know of the challenge it is played in: the challenge's
// number, unlock level and kind, and its stages (level files played in order)
// with the index of the one being played. The modes' assets (game/challenges)
// build on this data and add the reward, the saved progress and the analytics,
// which the puzzle keeps out of.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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
  // The stages' level files, played in this order.
  std::vector<std::filesystem::path> levels;
  // Index of the stage being played; lives for the run, never saved.
  int stageLevelCount = 0;

  ChallengeLevelType Kind() const { return challengeLevelType; }
  int ChallengeLevel() const { return challengeNumber; }
  int UnlockLevel() const { return unlockLevel; }
  int StageLevel() const { return stageLevelCount; }
  const std::vector<std::filesystem::path>& LevelDatas() const { return levels; }
  // Time Rush, Color Box, Treasure Hunt and Playmate.
  bool IsTimeRush() const { return challengeLevelType == ChallengeLevelType::Time; }
  bool IsColorBox() const { return challengeLevelType == ChallengeLevelType::ColorBox; }
  bool IsTreasureHunt() const { return challengeLevelType == ChallengeLevelType::KingWorm; }
  bool IsPlaymate() const { return challengeLevelType == ChallengeLevelType::Friend; }

  bool HasNextLevel() const { return stageLevelCount + 1 < static_cast<int>(levels.size()); }
  // The level file of the current stage. A stage index outside the list is
  // logged and gives none, so the loader plays the regular level instead of
  // reading past the list.
  std::optional<std::filesystem::path> GetLevel() const;
  void LevelCompleted() { ++stageLevelCount; }
  void ClearStage() { stageLevelCount = 0; }
};

}  // namespace game
