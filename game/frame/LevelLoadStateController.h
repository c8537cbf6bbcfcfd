#pragma once
// The controller of LevelLoading. For now it only serves the state: it
// registers itself, shows its object while the state lasts and logs its
// entry. Choosing, building and loading the level come with the puzzle.
#include "game/frame/GameStateController.h"

namespace game {

class LevelLoadStateController : public GameStateController {
 public:
  static constexpr int InstantLoadThreshold = 30;

  GameState State() const override { return GameState::LevelLoading; }
  void Enter() override;
  void Exit() override;
  void Disable() override;

 protected:
  void InitializeSpecific() override;
};

}  // namespace game
