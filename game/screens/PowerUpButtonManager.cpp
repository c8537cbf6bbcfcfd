/*
 * Passes the controller's initialization and entry calls on to the buttons in list order, skipping
 * empty references; exits are not forwarded.
 */
#include "game/screens/PowerUpButtonManager.h"

#include "engine/core/GameObject.h"
#include "game/screens/PowerUpButton.h"

namespace game {

void PowerUpButtonManager::OnGameStateInitialize(GameStateController* controller) {
  for (auto& b : buttons)
    if (b) b->OnGameStateInitialize(controller);
}

void PowerUpButtonManager::OnEnterGameState(GameStateController* controller) {
  for (auto& b : buttons)
    if (b) b->OnEnterGameState(controller);
}

}  // namespace game
