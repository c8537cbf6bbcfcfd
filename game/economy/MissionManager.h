#pragma once
// Keeps up to three missions of the settings' list active from player level
// 5 on: the first eligible ones (set, unpaid, willing, not active yet), taken
// once per manager at its start or the first level load; after a payment the
// next eligible one. The list is worked through once, in order.
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/IActiveMissions.h"
#include "game/core/Singleton.h"
#include "game/economy/Mission.h"

namespace game {

class MissionManager : public Singleton<MissionManager>, public IActiveMissions {
 public:
  static constexpr int ACTIVE_COUNT = 3;
  static constexpr int FIRST_LEVEL_AFTER = 4;

  // The settings' list (null where an entry was skipped); the manager reads
  // it from the game settings when left empty.
  std::vector<std::shared_ptr<Mission>> missions;
  bool isMrecVersion = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  const std::vector<std::shared_ptr<Mission>>& ActiveMissions() const { return activeMissions_; }
  int ActiveMissionCount() const override { return static_cast<int>(activeMissions_.size()); }
  bool IsInitialized() const { return isInitialized_; }

  void InitializeMissions();
  // Drops a paid mission (it stays subscribed until the manager goes).
  void MissionCompleted(const Mission* mission);
  // Activates and returns the next eligible mission; null when none is left.
  std::shared_ptr<Mission> GetNextMission();
  // The mission's place in the settings' list (0 when absent).
  int IndexOf(const Mission* mission) const;

 private:
  bool IsEligible(const std::shared_ptr<Mission>& m) const;

  std::vector<std::shared_ptr<Mission>> activeMissions_;
  bool isInitialized_ = false;
  engine::Subscription stateListener_;
};

}  // namespace game
