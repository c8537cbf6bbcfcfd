/*
 * Derives the rank, the goals on either side of it and the progress between them from one stored
 * count of released worms. Awake loads the count and subscribes to the hub; OnWormReleased then
 * stores each counted worm and, when the next goal is reached, recomputes the rank and raises the
 * event. UpdateNumbers has to run before UpdateProgress, which measures between the goals it sets.
 */
#include "game/leagues/PlayerRankHandler.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/PlayerRankSource.h"
#include "game/core/SavedNumbers.h"
#include "game/puzzle/Level.h"

namespace game {
namespace {

constexpr int kFlatRanks = 15;
constexpr int kLastGrowingRank = 39;
constexpr int kLongStep = 100;

}  // namespace

int PlayerRankHandler::RANK_UP_THRESHOLD() {
  return GameSettings::RANK_UP_THRESHOLD;
}

// With a threshold of 75, rank 15 needs 1125; rank 20 adds 5 terms from 76 to 80, 5 * 156 / 2 =
// 390, giving 1515. RANK_39_SUM must equal the middle formula at rank 39, 3225, for the stretches
// to meet.
int PlayerRankHandler::GoalSumAtRank(int rank) {
  if (rank <= 0) return 0;
  const int threshold = RANK_UP_THRESHOLD();
  if (rank <= kFlatRanks) return threshold * rank;
  if (rank <= kLastGrowingRank) {
    // Ranks 16..rank each add rank + 60 (all below 100 up to 39).
    const int n = rank - kFlatRanks;
    const int first = kFlatRanks + 1 + 60;
    const int last = rank + 60;
    return threshold * kFlatRanks + n * (first + last) / 2;
  }
  return RANK_39_SUM + kLongStep * (rank - kLastGrowingRank);
}

int PlayerRankHandler::EvaluateRank(int count) {
  // 1200 / 75 is 16, but rank 16 starts at 1201, hence the cap at 15. Negative counts give rank 0.
  if (count < GoalSumAtRank(kFlatRanks + 1))
    return std::min(std::max(0, count) / RANK_UP_THRESHOLD(), kFlatRanks);
  if (count >= RANK_39_SUM) return kLastGrowingRank + (count - RANK_39_SUM) / kLongStep;
  int rank = kFlatRanks + 1;
  while (GoalSumAtRank(rank + 1) <= count) ++rank;
  return rank;
}

int PlayerRankHandler::RewardAtRank(int) {
  return GameSettings::REWARD_PER_RANK;
}

std::string PlayerRankHandler::RankResourceId(int rank) {
  // Rounds up to a multiple of 9: ranks 10 and 18 give 18, rank 19 gives 27.
  const int group = rank < 10 ? 9 : (rank + 8) / 9 * 9;
  char buf[32];
  std::snprintf(buf, sizeof buf, "rank_%03d", group);
  return buf;
}

int PlayerRankHandler::CheckRankBalance() {
  if (ABTestManager::ExtraMoveCoinTest.IsControlGroup())
    balanceRank_ = 0;
  else
    balanceRank_ = currentRank_ < 16 ? 0 : std::min(currentRank_ - 15, 25);
  return balanceRank_;
}

void PlayerRankHandler::Awake() {
  totalReleasedCount_ = SavedNumbers::ReadInt("PlayerRankHandler", TOTAL_KEY, 0, 0, INT_MAX);
  UpdateNumbers();
  UpdateProgress();
  PlayerRankSource::Set([] {
    const PlayerRankHandler* handler = Instance();
    return handler ? handler->CurrentRank() : 0;
  });
  if (EventHub* hub = EventHub::Instance()) {
    // The rank bar listens at priority 0 and reads the progress computed here, so this listener
    // has to run before it.
    releasedListener_ = hub->OnWormReleased.AddListener([this](Worm* w) { OnWormReleased(w); },
                                                        EventHub::kFirstPriority, this);
    loadedListener_ =
        hub->OnLevelLoaded.AddListener([this](Level* level) { currentLevel_ = level; }, 0, this);
  }
}

void PlayerRankHandler::OnDestroy() {
  releasedListener_.Reset();
  loadedListener_.Reset();
  PlayerRankSource::Set({});
}

// Leaves rank, goals and progress as they are; RankUp and OnWormReleased refresh them afterwards.
void PlayerRankHandler::SetTotalReleasedCount(int total) {
  totalReleasedCount_ = std::max(0, total);
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(TOTAL_KEY, totalReleasedCount_);
}

void PlayerRankHandler::UpdateNumbers() {
  currentRank_ = EvaluateRank(totalReleasedCount_);
  currentRankGoal_ = GoalSumAtRank(currentRank_);
  nextRankGoal_ = GoalSumAtRank(currentRank_ + 1);
}

void PlayerRankHandler::UpdateProgress() {
  const int span = nextRankGoal_ - currentRankGoal_;
  normalizedProgress_ =
      span > 0 ? static_cast<float>(static_cast<double>(totalReleasedCount_ - currentRankGoal_) /
                                    static_cast<double>(span))
               : 0.0f;
}

void PlayerRankHandler::OnWormReleased(Worm*) {
  if (GameManager::PlayerLevel() <= LAST_UNCOUNTED_LEVEL) return;
  if (const Level* level = currentLevel_.get(); level && level->IsChallengeLevel()) return;
  if (totalReleasedCount_ == INT_MAX) return;
  SetTotalReleasedCount(totalReleasedCount_ + 1);
  // The total grows by one here, so it meets the goal exactly.
  if (totalReleasedCount_ == nextRankGoal_) {
    UpdateNumbers();
    UpdateProgress();
    OnRankUp();
    return;
  }
  UpdateProgress();
}

void PlayerRankHandler::RankUp() {
  SetTotalReleasedCount(nextRankGoal_);
  UpdateNumbers();
  UpdateProgress();
  // Up just while the event is raised, so listeners read it inside their callback.
  rankUpByAd_ = true;
  OnRankUp();
  rankUpByAd_ = false;
}

void PlayerRankHandler::OnRankUp() {
  if (EventHub* hub = EventHub::Instance()) hub->OnRankUp.InvokeEvent(currentRank_);
}

}  // namespace game
