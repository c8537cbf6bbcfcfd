/*
 * Awake looks for a worm among the parents if none is set, then routes its two events to Load and
 * LoadChallengeLevel; with no worm it subscribes to nothing.
 */
#include "game/puzzle/WormComponent.h"

#include "engine/core/GameObject.h"
#include "game/puzzle/Worm.h"

namespace game {

void WormComponent::OnReset() {
  if (!worm) worm = GetComponentInParent<Worm>(true);
}

void WormComponent::Awake() {
  if (!worm) OnReset();
  Worm* w = worm.get();
  if (!w) return;
  onInitialized_ = w->OnInitialized.Subscribe([this] { Load(); }, this);
  onChallenge_ = w->OnChallengeInitialized.Subscribe(
      [this](ChallengeLevelType type) { LoadChallengeLevel(type); }, this);
}

void WormComponent::OnCloned(const engine::CloneMap& map) {
  map.Remap(worm);
}

}  // namespace game
