#pragma once
// An event held in a settings asset, for interface animations: the scene's
// GameEventListener components register with it, and Raise() calls them from
// the last registered to the first. A listener may be registered twice.
#include <vector>

#include "engine/core/Ref.h"

namespace game {

class GameEventListener;

class AssetEvent {
 public:
  void RegisterListener(GameEventListener* listener);
  // Removes the first registration of `listener`.
  void UnregisterListener(GameEventListener* listener);
  void Raise();
  size_t ListenerCount() const { return listeners_.size(); }

 private:
  std::vector<engine::Ref<GameEventListener>> listeners_;
};

}  // namespace game
