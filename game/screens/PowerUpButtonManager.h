#pragma once
// The play screen's row of power-up buttons, a listener of the gameplay
// controller: it shows and initializes each button when the controller
// initializes and tells each, in order, of every entry into play.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/IGameStateControllerListener.h"

namespace game {

class PowerUpButton;

class PowerUpButtonManager : public engine::Component, public IGameStateControllerListener {
 public:
  std::vector<engine::Ref<PowerUpButton>> buttons;

  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController* controller) override;
  void OnExitGameState(GameStateController*) override {}
};

}  // namespace game
