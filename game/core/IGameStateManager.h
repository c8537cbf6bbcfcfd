#pragma once
// The state machine as the subsystems below the screens see it: any of them
// may own a state controller, ask for a state, or queue a pause task (a
// routine run while play is suspended) without knowing the machine itself.
#include <string>

#include "engine/core/Routine.h"
#include "game/core/GameState.h"

namespace game {

class IGameStateManager {
 public:
  virtual ~IGameStateManager() = default;
  virtual void ChangeState(GameState next) = 0;
  // `name` stands for the task in the log.
  virtual void AddPauseTask(engine::Routine task, std::string name = "PauseTask") = 0;
  virtual GameState CurrentState() const = 0;
  // Shows (or hides) the gameplay state's side buttons; `gameplayOnly` leaves
  // the start buttons as they are. Counted: each show needs its hide.
  virtual void ToggleSideButtons(bool show, bool gameplayOnly) = 0;

  // The first state machine among the active objects of the loaded scenes, or null.
  static IGameStateManager* Find();
};

}  // namespace game
