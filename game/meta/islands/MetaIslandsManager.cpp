/*
 * Keeps the index of the current island in a chain whose last entry is the placeholder. Awake
 * restores the index, Start unlocks that island and has the camera snap to it, and later the index
 * follows the camera's focus or a completed island. Only completion saves it, in
 * UpdateIslandIndex.
 */
#include "game/meta/islands/MetaIslandsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/core/MetaServices.h"
#include "game/meta/islands/IslandKeys.h"
#include "game/meta/islands/MetaIsland.h"

namespace game {

void MetaIslandsManager::Awake() {
  islands_ = gameObject().GetComponentsInChildren<MetaIsland>();
  const int n = IslandsCount();
  // A negative index reads 0; one at or past the placeholder opens the last real island.
  currentIslandIdx_ = IslandKeys::Read("MetaIslandsManager", ISLAND_INDEX_KEY, std::max(n, 0) + 64);
  // With four islands, a saved 3 or more becomes 2. The limit of n + 64 above lets such values
  // through to be caught here.
  if (currentIslandIdx_ >= n - 1) currentIslandIdx_ = std::max(n - 2, 0);
  if (auto* services = MetaServices::Instance()) services->RegisterService(this);
}

void MetaIslandsManager::Start() {
  if (auto* services = MetaServices::Instance()) {
    completedSub_ = services->OnIslandCompleted.AddListener(
        [this](MetaIsland* i) { OnIslandCompleted(i); }, 0, this);
    focusedSub_ = services->OnFocusedOnIsland.AddListener(
        [this](MetaIsland* i) { OnFocusedOnIsland(i); }, 0, this);
  }
  MetaIsland* current = CurrentIsland();
  // Relies on the island's Awake having read its saved lock already.
  if (current && current->IsLocked()) current->Unlock();
  // The camera snaps once everything has started (the end of the first frame).
  AfterFrames(1, [this] {
    auto* services = MetaServices::Instance();
    auto* camera = services ? services->GetService<IMetaCameraFocus>() : nullptr;
    if (camera && CurrentIsland()) camera->FocusToIsland(CurrentIsland(), true);
  });
}

void MetaIslandsManager::OnDestroy() {
  completedSub_.Reset();
  focusedSub_.Reset();
}

MetaIsland* MetaIslandsManager::CurrentIsland() const {
  if (islands_.empty()) return nullptr;
  return islands_[static_cast<size_t>(std::clamp(currentIslandIdx_, 0, IslandsCount() - 1))];
}

// An island that is not in the list, or null, gives 0, the same as the first island.
int MetaIslandsManager::IndexOf(const MetaIsland* island) const {
  for (int i = 0; i < IslandsCount(); ++i)
    if (islands_[i] == island) return i;
  return 0;
}

// Needs the index to stand on the placeholder, so it is false right after Awake, which steps back
// to a real island.
bool MetaIslandsManager::IsIslandsCompleted() const {
  const int n = IslandsCount();
  if (n < 2 || currentIslandIdx_ < n - 1) return false;
  return islands_[n - 2]->IsCompleted();
}

MetaIsland* MetaIslandsManager::GetIslandAt(int idx) const {
  if (islands_.empty()) return nullptr;
  const int n = IslandsCount();
  // The second modulo handles negative indices: with four islands, -1 gives 3 and 4 gives 0. The
  // island after the placeholder is thus the first one.
  return islands_[static_cast<size_t>(((idx % n) + n) % n)];
}

MetaIsland* MetaIslandsManager::GetNextIsland() const {
  return GetIslandAt(currentIslandIdx_ + 1);
}

void MetaIslandsManager::OnFocusedOnIsland(MetaIsland* island) {
  currentIslandIdx_ = IndexOf(island);
}

void MetaIslandsManager::OnIslandCompleted(MetaIsland* /*island*/) {
  UpdateIslandIndex();
}

void MetaIslandsManager::UpdateIslandIndex() {
  const int n = IslandsCount();
  // The placeholder's index stands if the loop finds nothing, since the placeholder itself counts
  // as completed. With islands 0 and 1 done, the loop stops at 2, unlocks it and saves 2.
  currentIslandIdx_ = std::max(n - 1, 0);
  for (int i = 0; i < n; ++i) {
    if (islands_[i]->IsCompleted()) continue;
    currentIslandIdx_ = i;
    if (islands_[i]->IsLocked()) islands_[i]->Unlock();
    break;
  }
  IslandKeys::Write(ISLAND_INDEX_KEY, currentIslandIdx_);
}

}  // namespace game
