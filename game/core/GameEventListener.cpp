#include "game/core/GameEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AssetEvent.h"

namespace game {

void GameEventListener::OnEnable() {
  if (!_event) {
    engine::log::Error("GameEventListener on '{}' has no event to listen to", name());
    return;
  }
  _event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
  if (_event) _event->UnregisterListener(this);
}

void GameEventListener::OnEventRaised() {
  for (auto& response : _response)
    if (response) response();
}

}  // namespace game
