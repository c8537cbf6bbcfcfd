#pragma once
// Serves LevelCompleted with one of two level-complete screens: the one laid
// out around an MREC ad when such an ad is loaded and the MREC test is out of
// its control group, else the plain one. The choice is made at every entry.
#include "engine/core/Ref.h"
#include "game/core/GameStateController.h"

namespace game {

class LevelCompleteMRecHandler : public GameStateController {
 public:
  // Both must be LevelCompleteController screens; another kind is refused
  // (logged) and that slot serves nothing.
  engine::Ref<GameStateController> levelCompleteController;
  engine::Ref<GameStateController> mrecLevelCompleteController;

  GameState State() const override { return GameState::LevelCompleted; }
  void Enter() override;
  void Exit() override;
  void Disable() override;

  // The screen entered last.
  GameStateController* CurrentLevelComplete() const { return currentController_.get(); }

 protected:
  void InitializeSpecific() override;

 private:
  engine::Ref<GameStateController> currentController_;
};

}  // namespace game
