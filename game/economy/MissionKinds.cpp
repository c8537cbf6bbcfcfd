#include "game/economy/MissionKinds.h"

#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerRankSource.h"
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

std::shared_ptr<Mission> MakeMission(const std::string& kind) {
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
