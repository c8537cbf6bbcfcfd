/*
 * Picks missions out of the settings' list and holds those now active. Awake listens for level
 * loads, while Start fills the list and makes the first pick if the player's level allows; once a
 * pick is made, isInitialized_ turns later calls into no-ops. From then on a place is refilled by
 * MissionCompleted followed by GetNextMission.
 */
#include "game/economy/MissionManager.h"

#include <algorithm>

#include "game/core/AssetsRoot.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameSettings.h"
#include "game/core/IGameSettingsProvider.h"
#include "game/economy/MissionLoader.h"

namespace game {
namespace {

// A provider service wins over the game manager, even when it returns null; with neither, the
// result is null.
const GameSettings* Settings() {
  if (GameServices* services = GameServices::Instance())
    if (auto* provider = services->GetService<IGameSettingsProvider>())
      return provider->GetGameSettings();
  if (GameManager* gm = GameManager::Instance()) return gm->GetGameSettings();
  return nullptr;
}

}  // namespace

void MissionManager::Awake() {
  stateListener_ = GameManager::OnGameStateChange().Subscribe(
      [this](GameState state) {
        if (state == GameState::LevelLoading && GameManager::PlayerLevel() > FIRST_LEVEL_AFTER)
          InitializeMissions();
      },
      this);
}

void MissionManager::Start() {
  if (missions.empty())
    if (const GameSettings* s = Settings())
      missions =
          MissionLoader::Load(s->Missions(), AssetsRoot::Get() / "settings" / "GameSettings.json");
  if (GameManager::PlayerLevel() > FIRST_LEVEL_AFTER) InitializeMissions();
}

void MissionManager::OnDestroy() {
  stateListener_.Reset();
  for (const auto& m : activeMissions_)
    if (m) m->Disable();
}

bool MissionManager::IsEligible(const std::shared_ptr<Mission>& m) const {
  // The null test must come first, as skipped entries are null; the search at the end keeps an
  // active mission from being activated again.
  return m && !m->IsRewardObtained() && m->CanActivate() &&
         std::find(activeMissions_.begin(), activeMissions_.end(), m) == activeMissions_.end();
}

void MissionManager::InitializeMissions() {
  if (isInitialized_ || ActiveMissionCount() == ACTIVE_COUNT) return;
  for (const auto& m : missions) {
    if (ActiveMissionCount() >= ACTIVE_COUNT) break;
    if (!IsEligible(m)) continue;
    activeMissions_.push_back(m);
    m->Activate();
  }
  // Set even when fewer than three were found, so a later level load does not try again.
  isInitialized_ = true;
}

void MissionManager::MissionCompleted(const Mission* mission) {
  activeMissions_.erase(std::remove_if(activeMissions_.begin(), activeMissions_.end(),
                                       [mission](const auto& m) { return m.get() == mission; }),
                        activeMissions_.end());
}

std::shared_ptr<Mission> MissionManager::GetNextMission() {
  // Scans from the front each time, since paid and active missions fail IsEligible. ACTIVE_COUNT
  // is not checked here, so the caller must free a place first.
  for (const auto& m : missions) {
    if (!IsEligible(m)) continue;
    activeMissions_.push_back(m);
    m->Activate();
    return m;
  }
  return nullptr;
}

int MissionManager::IndexOf(const Mission* mission) const {
  for (size_t i = 0; i < missions.size(); ++i)
    if (missions[i].get() == mission) return static_cast<int>(i);
  return 0;
}

}  // namespace game
