/*
 * Keeps registrations in order and calls them back from a snapshot, newest first.
 */
#include "game/core/AssetEvent.h"

#include <algorithm>

#include "game/core/GameEventListener.h"

namespace game {

void AssetEvent::RegisterListener(GameEventListener* listener) {
  if (listener) listeners_.emplace_back(listener);
}

void AssetEvent::UnregisterListener(GameEventListener* listener) {
  // Searches from the front, so a listener registered twice keeps its later place.
  auto it = std::find_if(listeners_.begin(), listeners_.end(),
                         [&](const engine::Ref<GameEventListener>& l) { return l == listener; });
  if (it != listeners_.end()) listeners_.erase(it);
}

void AssetEvent::Raise() {
  // A response may unregister listeners; walk a copy.
  std::vector<engine::Ref<GameEventListener>> snapshot = listeners_;
  // A listener unregistered during this walk is still called if its reference yields an object.
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it)
    if (GameEventListener* l = it->get()) l->OnEventRaised();
}

}  // namespace game
