#include "game/economy/MissionKinds.h"

#include <algorithm>

#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerRankSource.h"
#include "game/economy/CoinManager.h"
#include "game/puzzle/Worm.h"

namespace game {
namespace {

// Adds one and saves, below the target.
void CountOne(Mission& mission, int& counter) {
  if (counter >= mission.completionTarget) return;
  ++counter;
  mission.SaveProgress();
}

}  // namespace

void WormReleaseMission::OnActivate() {
  releasedCount = GetSavedProgress();
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(
        hub->OnWormReleased.AddListener([this](Worm*) { CountOne(*this, releasedCount); }));
}

void WormBumpMission::OnActivate() {
  bumpCount = GetSavedProgress();
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnWormClicked.AddListener([this](Worm* worm) {
      if (worm && !worm->IsUnblocked()) CountOne(*this, bumpCount);
    }));
}

void RankUpMission::OnActivate() {
  rankUpCount = GetSavedProgress();
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnRankUp.AddListener([this](int) { CountOne(*this, rankUpCount); }));
}

int ReachLevelMission::Progress() const {
  return GameManager::PlayerLevel();
}
int CompleteLevelMission::Progress() const {
  return GameManager::PlayerLevel() - 1;
}
int ReachRankMission::Progress() const {
  return PlayerRankSource::CurrentRank();
}

void CollectCoinMission::OnActivate() {
  collectedCount = GetSavedProgress();
  pendingAbsorb_ = 0;
  if (CoinManager* coins = CoinManager::Instance())
    listeners_.push_back(
        coins->OnCoinCountChange().Subscribe([this](int64_t c) { OnCoinChange(c); }));
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnLevelLoaded.AddListener([this](Level*) { pendingAbsorb_ = 0; }));
}

void CollectCoinMission::OnCoinChange(int64_t change) {
  if (change < 0) return;
  const int64_t absorbed = std::min<int64_t>(change, pendingAbsorb_);
  pendingAbsorb_ -= static_cast<int>(absorbed);
  const int64_t rest = change - absorbed;
  collectedCount = static_cast<int>(
      std::min<int64_t>(static_cast<int64_t>(collectedCount) + rest, completionTarget));
  SaveProgress();
}

void CollectCoinMission::AddLevelCompletedCoin(int levelCoins) {
  if (levelCoins <= 0) return;
  collectedCount =
      std::min(collectedCount + levelCoins, std::max(completionTarget, collectedCount));
  pendingAbsorb_ += levelCoins;
  SaveProgress();
}

void FinishLevelWithinBumpMission::OnActivate() {
  progress = GetSavedProgress();
  if (progress >= completionTarget) return;
  if (EventHub* hub = EventHub::Instance()) {
    listeners_.push_back(hub->OnLevelLoaded.AddListener([this](Level*) { bumpCount = 0; }));
    listeners_.push_back(hub->OnWormBumped.AddListener([this](Worm*) { ++bumpCount; }));
    listeners_.push_back(hub->OnLevelCompleted.AddListener([this](Level*) {
      if (bumpCount > bumpThreshold || progress >= 1) return;
      progress = 1;
      SaveProgress();
    }));
  }
}

std::shared_ptr<Mission> MakeMission(const std::string& kind) {
  if (kind == "CollectCoinMission") return std::make_shared<CollectCoinMission>();
  if (kind == "FinishLevelWithinBumpMission")
    return std::make_shared<FinishLevelWithinBumpMission>();
  if (kind == "WormReleaseMission") return std::make_shared<WormReleaseMission>();
  if (kind == "WormBumpMission") return std::make_shared<WormBumpMission>();
  if (kind == "RankUpMission") return std::make_shared<RankUpMission>();
  if (kind == "ReachLevelMission") return std::make_shared<ReachLevelMission>();
  if (kind == "CompleteLevelMission") return std::make_shared<CompleteLevelMission>();
  if (kind == "ReachRankMission") return std::make_shared<ReachRankMission>();
  if (kind == "FindPaintBallMission") return std::make_shared<FindPaintBallMission>();
  return nullptr;
}

}  // namespace game
