#pragma once
// The star variant's result screens, alternatives to the level-complete and
// level-fail screens (the scene lists them with --screens star). A won level
// scores its moves left on the endless points bar; a lost one offers a
// give-up (a banner for 2 s, then the level again for a life), a play-on for
// coins and, with no life left, the out-of-lives panel.
//
// The give-up acts once per showing: a second tap during the banner takes no
// second life and asks for no second load.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/GameStateController.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class InfiniteProgressBar;
class UIPanelAnimation;

class StarLevelCompleteController : public GameStateController {
 public:
  engine::Ref<UIPanelAnimation> uiPanelAnimation;
  float progressBarDelay = 1.0f;
  engine::Ref<InfiniteProgressBar> progressBar;

  GameState State() const override { return GameState::LevelCompleted; }
  void Enter() override;
  void Exit() override;
  void Disable() override;
  void Update() override;

  void OnNextButton();

 protected:
  void InitializeSpecific() override;

 private:
  void AddMovesLeft();
};

class StarLevelFailController : public GameStateController {
 public:
  static constexpr float FAIL_BANNER_DURATION = 2.0f;
  static constexpr int64_t PLAY_ON_BASE_PRICE = 600;
  static constexpr int REFILL_LIVES_BASE_PRICE = 100;
  static constexpr int PLAY_ON_MOVE_COUNT = 10;
  static constexpr const char* PLAY_ON_RESOURCE_ID = "extramove";

  engine::Ref<engine::GameObject> failText;
  engine::Ref<engine::GameObject> refillLivesUI;
  engine::Ref<engine::ui::Button> refillLivesCloseButton;
  engine::Ref<UIPanelAnimation> uiPanelAnimation;

  GameState State() const override { return GameState::LevelFailed; }
  void Enter() override;
  void Exit() override {}
  void Disable() override;

  void OnGiveUpButton();
  // Pays the play-on price, adds 10 moves and plays on.
  void OnPlayOnButton();
  // Opens the buy-a-life pop-up.
  void OnRefillLivesButton();
  void OnRefillLivesCloseButton();
  void ShowRefillLivesUI();
  engine::Routine LevelFailAnimationRoutine();
  int GetRefillLivesPrice() const;
  int GetPlayOnPrice() const;
  bool IsGivingUp() const { return givingUp_; }

 protected:
  void InitializeSpecific() override;

 private:
  bool givingUp_ = false;
};

}  // namespace game
