/*
 * Runs the response callbacks in list order, skipping empty ones, whenever OnEventRaised is
 * called. Without an event the component logs an error on enabling and stays unregistered.
 */
#include "game/core/GameEventListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/AssetEvent.h"

namespace game {

void GameEventListener::OnEnable() {
  if (!event) {
    engine::log::Error("GameEventListener on '{}' has no event to listen to", name());
    return;
  }
  event->RegisterListener(this);
}

void GameEventListener::OnDisable() {
  if (event) event->UnregisterListener(this);
}

void GameEventListener::OnEventRaised() {
  for (auto& call : response)
    if (call) call();
}

}  // namespace game
