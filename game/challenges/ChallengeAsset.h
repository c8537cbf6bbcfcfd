#pragma once
// A challenge as the game settings list it: the puzzle's ChallengeLevelData
// plus the first win's reward, the progress kept in the key-value store
// (unlocked, completed, failed with its date, play and win counters), the
// analytics events and the four events the menu cards listen to.
//
// Keys, n being the challenge number and A the kind's analytics id:
//   UnlockID + n, CompletedID + n   1 once unlocked / completed
//   FailedID + n                    ISO 8601 text of the last failure; failed
//                                   exactly while the key exists
//   A + "_" + n + "try_"            play counter
//   A + "_" + n + "completed_"      win counter
//   "challenge_played"              1 once any challenge was started
// A stored counter below 0 reads as 0 (logged).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/puzzle/ChallengeLevelData.h"

namespace game {

class RewardData;

class ChallengeAsset : public ChallengeLevelData {
 public:
  static constexpr std::string_view CHALLENGE_PLAYED = "challenge_played";

  using ChallengeLevelData::ChallengeLevelData;

  // The first win's reward (shared asset; a screen takes its own Use()).
  std::shared_ptr<const RewardData> reward;
  std::shared_ptr<const RewardData> Reward() const { return reward; }

  virtual std::string AnalyticID() const = 0;
  virtual std::string UnlockID() const = 0;
  virtual std::string CompletedID() const = 0;
  virtual std::string FailedID() const = 0;
  // "Time Rush", "Color Box", "Treasure Hunt", "Playmate".
  virtual std::string Name() const = 0;

  engine::Event<> CompletedEvent;
  engine::Event<> UnlockedEvent;
  engine::Event<> FailedEvent;
  engine::Event<> ChangeRewardEvent;

  bool IsUnlocked() const;
  bool IsCompleted() const;
  bool IsFailed() const;
  // The stored failure text; empty when not failed.
  std::string FailedDate() const;
  int PlayedCount() const;
  int CompletedCount() const;

  void Unlock();
  // A run starts: stage 0, play counter + 1, the start event, and the first
  // start ever marks "challenge_played".
  void Play();
  void Completed();
  void Failed();
  void DeleteDateKey();
  void ChangeReward();
  void ChallengePlayed();
  void ChallengeCompleted();

  // The card number (1-based position in its tab) of the challenge last
  // started; the analytics ids and the result screens show it.
  static int ActiveCardNumber();
  static void SetActiveCardNumber(int number);

 private:
  std::string PlayedKey() const;
  std::string CompletedCountKey() const;
};

class TimeRushData final : public ChallengeAsset {
 public:
  TimeRushData() { challengeLevelType = ChallengeLevelType::Time; }
  // Seconds on the clock.
  float time = 60.0f;
  // Pays in place of a paint-ball reward once the painting collection is complete.
  std::shared_ptr<const RewardData> coinReward;
  float Time() const { return time; }

  std::string AnalyticID() const override { return "time_"; }
  std::string UnlockID() const override { return "time_unlocked_"; }
  std::string CompletedID() const override { return "time_completed_"; }
  std::string FailedID() const override { return "time_failed_"; }
  std::string Name() const override { return "Time Rush"; }
};

// A Color Box box's colour; the order is the boxes' palette order.
enum class ContainerType : int { None = 0, Blue, Red, Green, Purple, Teal, Yellow };

class ColorBoxData final : public ChallengeAsset {
 public:
  ColorBoxData() { challengeLevelType = ChallengeLevelType::ColorBox; }
  // The boxes in order of appearance.
  std::vector<ContainerType> containerDatas;
  const std::vector<ContainerType>& ContainerDatas() const { return containerDatas; }

  std::string AnalyticID() const override { return "color_"; }
  std::string UnlockID() const override { return "color_unlocked_"; }
  std::string CompletedID() const override { return "color_completed_"; }
  std::string FailedID() const override { return "color_failed_"; }
  std::string Name() const override { return "Color Box"; }
};

class EscapeData final : public ChallengeAsset {
 public:
  EscapeData() { challengeLevelType = ChallengeLevelType::KingWorm; }
  std::string AnalyticID() const override { return "save_"; }
  std::string UnlockID() const override { return "save_unlocked_"; }
  std::string CompletedID() const override { return "save_completed_"; }
  std::string FailedID() const override { return "save_failed_"; }
  std::string Name() const override { return "Treasure Hunt"; }
};

class FriendShipIsMagic final : public ChallengeAsset {
 public:
  FriendShipIsMagic() { challengeLevelType = ChallengeLevelType::Friend; }
  std::string AnalyticID() const override { return "friend_"; }
  std::string UnlockID() const override { return "friend_unlocked_"; }
  std::string CompletedID() const override { return "friend_completed_"; }
  // No underscore before the number: friend_failed12.
  std::string FailedID() const override { return "friend_failed"; }
  std::string Name() const override { return "Playmate"; }
};

// "blue", "red", ... as the settings write them; None for "none".
std::string_view ContainerTypeName(ContainerType type);
// False for a name that is none of the seven.
bool ParseContainerType(std::string_view name, ContainerType* out);

}  // namespace game
