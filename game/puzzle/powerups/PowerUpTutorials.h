#pragma once
// The two first-use overlays of the power-ups, each with its flag in the
// key-value store.
//
// WormPickTutorial: the first activation of the hand shows `content` (tap the
// worm to take) until the pick is done, then never again ("hand_tutorial").
//
// HintButtonClickTutorial: a pointer over the hint's button that goes when the
// button is pressed. Its show routine starts at the first play with the hint
// unlocked while "is_hint_tutorial_shown" is 0: once a fifth of the worms are
// gone it shows `content` and, 0.3 s later, the pointer, and stores the flag,
// so the pointer shows once per install.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Button;
}

namespace game {

class PowerUp;

class WormPickTutorial : public engine::Component {
 public:
  static constexpr const char* PREF_KEY = "hand_tutorial";

  PowerUp* handPowerUp = nullptr;
  engine::Ref<engine::GameObject> content;

  // Once its fields are set: hidden, and either done or waiting for the hand.
  void Start() override;
  void OnDestroy() override;

 private:
  void Show();
  engine::Routine WaitRoutine();

  engine::Subscription activate_;
};

class HintButtonClickTutorial : public engine::Component {
 public:
  static constexpr const char* SHOWN_PREF_KEY = "is_hint_tutorial_shown";

  engine::Ref<engine::GameObject> content;
  engine::Ref<engine::GameObject> tutorialObj;
  engine::Ref<engine::ui::Button> button;
  // The hint's asset: its unlock level decides when the show routine starts.
  PowerUp* powerUp = nullptr;

  void OnEnable() override;
  void OnDestroy() override;

  bool IsActivated() const { return isActivated_; }
  bool IsShowing() const { return bool(show_); }
  // Starts the show routine, unless it ran already in this scene.
  void StartShowRoutine();

 private:
  void Hide();
  void OnStateChange();
  engine::Routine ShowRoutine();

  bool isActivated_ = false;
  bool started_ = false;
  engine::Subscription click_;
  engine::Subscription state_;
  engine::RoutineId show_;
};

}  // namespace game
