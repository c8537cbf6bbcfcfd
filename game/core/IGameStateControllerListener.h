#pragma once

namespace game {

class GameStateController;

// Implemented by components under a state controller that follow its
// initialization, entry and exit.
class IGameStateControllerListener {
 public:
  virtual ~IGameStateControllerListener() = default;
  virtual void OnGameStateInitialize(GameStateController* controller) = 0;
  virtual void OnEnterGameState(GameStateController* controller) = 0;
  virtual void OnExitGameState(GameStateController* controller) = 0;
};

}  // namespace game
