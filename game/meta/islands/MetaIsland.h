#pragma once
// One island of the chain: its targets in the order of play (ground regions, then props, the
// last a prop), the current target, its lock, and its completion when the last prop is painted.
//
// An island opens on its first target that is not full, whatever index was saved: bullets still
// flying when the scene was left never counted, and their worms are fired again. So an island
// whose last prop was left partly grey is in progress, and completes (with OnIslandCompleted)
// when that prop fills.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/core/GameEvent.h"
#include "game/meta/islands/IslandTargets.h"

namespace game {

class PaintableObject;

class MetaIsland : public engine::Component, public IShootTargetProvider {
 public:
  static constexpr const char* PREF_KEY_REGION_IDX = "_meta_island_region_idx";
  static constexpr const char* PREF_KEY_IS_LOCKED = "_meta_island_locked";

  MetaIsland() = default;
  MetaIsland(const MetaIsland&) = delete;

  // From the scene.
  engine::GameObject* lockIcon = nullptr;
  std::string islandName = "Island Name";
  bool isPlaceholderIsland = false;
  // Decoration that switches to its completed look; runs on every start of a completed island.
  GameEvent<> onPaintCompleted;
  GameEvent<> OnActiveRegionChanged;  // never raised
  GameEvent<> OnCompleted;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool CanShoot() override;
  IShootTarget* GetShootTarget() override;

  bool IsCompleted() const;
  bool IsLocked() const { return isLocked_; }
  bool IsOnLastRegion() const;
  IShootTarget* CurrentShootTarget() const;
  int ShootTargetsCount() const { return static_cast<int>(ShootTargets.size()); }
  int CurrentTargetIndex() const { return currentTargetIndex_; }
  void SetCurrentTargetIndex(int index);
  const std::string& Name() const { return islandName; }

  void Unlock();
  void SetLockState(bool locked);
  void CompleteIsland(bool invokeEvent);
  void CompleteIslandCheat() {}

  static void Log(const std::string& message);

  std::vector<IShootTarget*> ShootTargets;

 private:
  void UpdateObjectsLockState();
  void OnObjectPainted(PaintableObject* painted);
  std::string Key(const char* suffix) const;

  bool isCompleted_ = false;
  bool isLocked_ = false;
  int currentTargetIndex_ = 0;
  engine::Subscription paintedSub_, regionSub_;
};

}  // namespace game
