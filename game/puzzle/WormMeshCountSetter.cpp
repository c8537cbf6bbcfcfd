/*
 * Sets a tube's stripe count from its path length, rounded up before multiplying: length 3.2 with
 * multiplier 5 gives 4 * 5 = 20. Without a tube, Load does nothing.
 */
#include "game/puzzle/WormMeshCountSetter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "game/puzzle/WormTube.h"

namespace game {

void WormMeshCountSetter::OnReset() {
  WormComponent::OnReset();
  if (!meshRepeat) meshRepeat = GetComponent<WormTube>();
}

void WormMeshCountSetter::OnCloned(const engine::CloneMap& map) {
  WormComponent::OnCloned(map);
  map.Remap(meshRepeat);
}

void WormMeshCountSetter::Load() {
  WormTube* m = meshRepeat.get();
  if (!m) return;
  m->SetStripeCount(countMultiplier * static_cast<int>(std::ceil(m->PathLength())));
}

}  // namespace game
