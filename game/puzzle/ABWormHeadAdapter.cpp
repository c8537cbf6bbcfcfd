/*
 * Chooses between two head objects by comparing a remote test value with that test's default, at
 * start and again whenever UpdateHead is called.
 */
#include "game/puzzle/ABWormHeadAdapter.h"

#include "engine/core/GameObject.h"
#include "game/core/ABTestManager.h"

namespace game {

void ABWormHeadAdapter::OnCloned(const engine::CloneMap& map) {
  map.Remap(defaultHead);
  map.Remap(newHead);
}

void ABWormHeadAdapter::Start() {
  UpdateHead(ABTestManager::WormHeadTest.Value());
}

void ABWormHeadAdapter::UpdateHead(const std::string& remoteValue) {
  const bool isDefault = remoteValue == ABTestManager::WormHeadTest.DefaultValue;
  // Either reference may be empty; the other head is still switched.
  if (engine::GameObject* d = defaultHead.get()) d->SetActive(isDefault);
  if (engine::GameObject* n = newHead.get()) n->SetActive(!isDefault);
}

}  // namespace game
