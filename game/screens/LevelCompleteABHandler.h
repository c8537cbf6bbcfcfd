#pragma once
// Serves LevelCompleted with the plain level-complete screen or, when the
// league test is out of its control group, the league's level-complete
// screen. The test is read once, at initialization; only the chosen screen is
// initialized. While the league screen is not in the scene the plain one
// serves.
#include "engine/core/Ref.h"
#include "game/core/GameStateController.h"

namespace game {

class LevelCompleteController;

class LevelCompleteABHandler : public GameStateController {
 public:
  engine::Ref<LevelCompleteController> levelCompleteController;
  // The league variant's LeagueLevelCompleteController.
  engine::Ref<GameStateController> leaguelevelCompleteController;

  GameState State() const override { return GameState::LevelCompleted; }
  void Enter() override;
  void Exit() override;
  void Disable() override;

  GameStateController* ChosenController() const { return stateController_.get(); }

 protected:
  void InitializeSpecific() override;

 private:
  engine::Ref<GameStateController> stateController_;
};

}  // namespace game
