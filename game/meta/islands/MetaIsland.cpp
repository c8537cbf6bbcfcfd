/*
 * Leads one island from its first unfilled target to completion and saves how far it got. Awake
 * works out the current target and the lock, CanShoot moves the index on as targets run out of
 * worms to fire, and the painted event of the last target completes the island. Firing therefore
 * runs ahead of completion: the index can be past the end while bullets are still in the air.
 */
#include "game/meta/islands/MetaIsland.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/IslandEvents.h"
#include "game/meta/islands/IslandKeys.h"
#include "game/meta/islands/PaintableObject.h"

namespace game {

// Saved keys start with the object's name, so renaming the object loses its saved progress.
std::string MetaIsland::Key(const char* suffix) const {
  return gameObject().name() + suffix;
}

void MetaIsland::Awake() {
  ShootTargets = gameObject().GetComponentsInChildren<IShootTarget>();
  const int count = ShootTargetsCount();
  // The saved index only says how far firing got; what arrived is in the targets' own counts.
  const int saved = IslandKeys::Read("MetaIsland", Key(PREF_KEY_REGION_IDX), count);
  // Stops at the first gap: with targets 0 and 2 full and 1 not, play resumes at 1. Regions load
  // their saved count when first asked, so this does not depend on their Awake having run.
  int first = 0;
  while (first < count && ShootTargets[first]->IsFull()) ++first;
  currentTargetIndex_ = first;
  if (saved != first && !isPlaceholderIsland) IslandKeys::Write(Key(PREF_KEY_REGION_IDX), first);
  isCompleted_ = currentTargetIndex_ >= count;
  if (!IsCompleted() && !isPlaceholderIsland)
    regionSub_ =
        IslandEvents::Current().regionCompleted.AddListener([](MetaIslandRegion*) {}, 0, this);
  // Despite the key's name, 1 is saved for an unlocked island and 0 reads as locked.
  SetLockState(IslandKeys::Read("MetaIsland", Key(PREF_KEY_IS_LOCKED), 1) == 0);
}

void MetaIsland::Start() {
  if (IsCompleted()) {
    CompleteIsland(false);
    return;
  }
  paintedSub_ = IslandEvents::Current().objectPainted.AddListener(
      [this](PaintableObject* p) { OnObjectPainted(p); }, 0, this);
}

void MetaIsland::OnDestroy() {
  regionSub_.Reset();
  paintedSub_.Reset();
}

bool MetaIsland::IsCompleted() const {
  return isPlaceholderIsland || ShootTargets.empty() || isCompleted_;
}

// Not a plain query: it skips spent targets and saves the index. Hit points of 0, 0 and 30 from
// index 0 move it to 2 and return true. Regions set their hit points in Start, so a call before
// that would skip them.
bool MetaIsland::CanShoot() {
  while (true) {
    if (IsCompleted()) return false;
    if (currentTargetIndex_ >= ShootTargetsCount()) return false;
    if (ShootTargets[currentTargetIndex_]->HitPoint() > 0) return true;
    SetCurrentTargetIndex(currentTargetIndex_ + 1);
  }
}

IShootTarget* MetaIsland::GetShootTarget() {
  if (ShootTargets.empty()) return nullptr;
  if (currentTargetIndex_ >= ShootTargetsCount()) return ShootTargets.back();
  return ShootTargets[currentTargetIndex_];
}

IShootTarget* MetaIsland::CurrentShootTarget() const {
  if (ShootTargets.empty()) return nullptr;
  if (IsCompleted() || currentTargetIndex_ >= ShootTargetsCount()) return ShootTargets.back();
  return ShootTargets[currentTargetIndex_];
}

// Counts every kind of target, not just ground regions: with three targets it holds from index 2
// on.
bool MetaIsland::IsOnLastRegion() const {
  return currentTargetIndex_ >= ShootTargetsCount() - 1;
}

void MetaIsland::SetCurrentTargetIndex(int index) {
  currentTargetIndex_ = index;
  IslandKeys::Write(Key(PREF_KEY_REGION_IDX), index);
}

void MetaIsland::Unlock() {
  SetLockState(false);
  IslandKeys::Write(Key(PREF_KEY_IS_LOCKED), 1);
}

// Changes only the look and the flag; Unlock is what saves.
void MetaIsland::SetLockState(bool locked) {
  if (isPlaceholderIsland) return;
  isLocked_ = locked;
  UpdateObjectsLockState();
  if (lockIcon) lockIcon->SetActive(locked);
}

void MetaIsland::UpdateObjectsLockState() {
  const float value = isLocked_ ? 1.0f : 0.0f;
  for (IMetaIslandLockObject* o : gameObject().GetComponentsInChildren<IMetaIslandLockObject>())
    for (engine::MeshRenderer* r : o->GetRenderers())
      if (r) r->SetFloat("_IsLocked", value);
}

void MetaIsland::OnObjectPainted(PaintableObject* painted) {
  if (IsCompleted() || ShootTargets.empty()) return;
  // Every island hears every painted prop; only its own last target completes it.
  if (painted && static_cast<IShootTarget*>(painted) == ShootTargets.back()) CompleteIsland(true);
}

void MetaIsland::CompleteIsland(bool invokeEvent) {
  SetCurrentTargetIndex(ShootTargetsCount());
  // Must be set before the event: MetaIslandsManager answers by searching for the first island not
  // completed, and would otherwise pick this one again.
  isCompleted_ = true;
  if (invokeEvent)
    if (auto* services = MetaServices::Instance()) services->OnIslandCompleted.InvokeEvent(this);
  paintedSub_.Reset();
  onPaintCompleted.InvokeEvent();
  OnCompleted.InvokeEvent();
}

void MetaIsland::Log(const std::string& message) {
  engine::log::Info("META_ISLAND::: {}", message);
}

}  // namespace game
