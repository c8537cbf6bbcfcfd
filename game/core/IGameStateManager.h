#pragma once
#include "game/core/GameState.h"

namespace game {

// What a state controller may ask of the state machine.
class IGameStateManager {
 public:
  virtual ~IGameStateManager() = default;
  virtual void ChangeState(GameState next) = 0;
};

}  // namespace game
