#include "game/screens/CanvasController.h"

#include "engine/render/ParticleSystem.h"
#include "game/core/GameManager.h"
#include "game/core/Utils.h"

namespace game {

void CanvasController::Awake() {
  // Owned: the listener goes when this component is destroyed.
  Own(GameManager::OnGameStateChange().Subscribe([this](GameState s) { OnStateChanged(s); }, this));
}

void CanvasController::OnStateChanged(GameState state) {
  for (const StatePanel& entry : statePanels) {
    if (entry.gameState != state) {
      entry.Toggle(false);
    } else if (state == GameState::LevelCompleted) {
      // Not cancelled by a later state change: the panel still comes up.
      Utils::DelayedAction(this, LEVEL_COMPLETE_PANEL_DELAY, [this, state] {
        for (const StatePanel& first : statePanels)
          if (first.gameState == state) {
            first.Toggle(true);
            break;
          }
      });
    } else {
      entry.Toggle(true);
    }
  }
  if (state == GameState::LevelCompleted)
    if (engine::ParticleSystem* fx = confetti.get()) fx->Play();
}

}  // namespace game
