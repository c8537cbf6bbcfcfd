#pragma once
// The player's rank, grown by the worms released in ordinary levels from
// player level 11 on. The total of counted worms is kept in the key-value
// store; rank, goals and progress are derived from it. Reaching a rank's goal
// raises EventHub::OnRankUp with the new rank. While it exists it is the
// rank the shop compares items' unlock ranks with (PlayerRankSource).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/Singleton.h"

namespace game {

class Level;
class Worm;

class PlayerRankHandler : public Singleton<PlayerRankHandler> {
 public:
  static constexpr const char* TOTAL_KEY = "worms_released:";
  static constexpr int RANK_39_SUM = 3225;
  // Worms of player levels up to this one never count.
  static constexpr int LAST_UNCOUNTED_LEVEL = 10;

  bool _debugging = false;

  // Reads the total and listens; the shop's rank source from here on.
  void Awake() override;
  void OnDestroy() override;

  int CurrentRank() const { return currentRank_; }
  float NormalizedPogress() const { return normalizedProgress_; }
  int TotalReleasedCount() const { return totalReleasedCount_; }
  // Stores the total at once.
  void SetTotalReleasedCount(int total);
  int CurrentRankGoal() const { return currentRankGoal_; }
  int NextRankGoal() const { return nextRankGoal_; }
  static int RANK_UP_THRESHOLD();

  // Jumps to the next rank's goal (the worms counted towards it are
  // absorbed) and raises OnRankUp with the new rank.
  void RankUp();
  // Raises OnRankUp with the current rank.
  void OnRankUp();
  // True while OnRankUp is raised for a rank-up by ad (the pop-up pays nothing then).
  bool RankUpByAd() const { return rankUpByAd_; }

  // The total at which rank r is reached: 75 a rank up to 15, then
  // min(r + 60, 100) a rank.
  static int GoalSumAtRank(int rank);
  // The largest rank whose goal total is at most `count`.
  static int EvaluateRank(int count);
  static int RewardAtRank(int rank);
  int GetCurrentRankReward() const { return RewardAtRank(currentRank_); }
  // "rank_009" below rank 10, else "rank_" + ceil(rank / 9) * 9 (3 digits).
  static std::string RankResourceId(int rank);
  int CheckRankBalance();

 private:
  void OnWormReleased(Worm* worm);
  void UpdateNumbers();
  void UpdateProgress();

  int currentRank_ = 15;
  float normalizedProgress_ = 0.0f;
  int currentRankGoal_ = 0;
  int nextRankGoal_ = 0;
  int balanceRank_ = 0;
  int totalReleasedCount_ = 0;
  bool rankUpByAd_ = false;
  engine::Ref<Level> currentLevel_;
  engine::Subscription releasedListener_;
  engine::Subscription loadedListener_;
};

}  // namespace game
