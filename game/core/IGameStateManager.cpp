/*
 * Searches the loaded scenes on each call and caches nothing.
 */
#include "game/core/IGameStateManager.h"

#include "engine/core/GameObject.h"

namespace game {

IGameStateManager* IGameStateManager::Find() {
  return engine::FindObjectOfType<IGameStateManager>();
}

}  // namespace game
