#pragma once
// The controllers that carry the power-ups out. Each is bound to one asset:
// while enabled it listens to the asset's activation, whoever raises it (the
// play screen's button, a challenge), and it resets itself when the game
// shows the home screen. They reach the state machine through core's
// IGameStateManager (pause tasks, the side buttons), never the screens.
#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace game {

class IPlaymateProfileButton;
class PowerUp;
class Worm;
class WormPicker;

class PowerUpController : public engine::Component {
 public:
  PowerUp* powerUp = nullptr;

  virtual void ActivatePowerUp() = 0;
  virtual void ResetPowerUp() {}

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Hides the gameplay side buttons when play is the current state; true
  // when it did, so that the caller shows them again.
  static bool HideSideButtons();
  static void ShowSideButtons(bool hidden);

 private:
  engine::Subscription activate_;
  engine::Subscription state_;
};

// Five more moves: a "+5" flies up into the move counter, shrinking away, then
// the moves are the level's.
class ExtraMovePowerUpController : public PowerUpController {
 public:
  // Where the label starts, from the counter (it flies up into it).
  static constexpr glm::vec2 FLY_FROM{0.0f, -420.0f};
  int extraMoveCount = 5;
  float toMoveCountDuration = 0.5f;

  void ActivatePowerUp() override;
  // The label shrinking away while the moves are on their way; null otherwise.
  engine::GameObject* Label() const { return label_.get(); }

 private:
  engine::Routine MoveRoutine();
  engine::Ref<engine::GameObject> label_;
};

// Lights a worm that can leave now and turns the view to it. The button asks
// it first: with no such worm nothing is spent.
class HintPowerUpController : public PowerUpController {
 public:
  void OnEnable() override;
  void ActivatePowerUp() override;
  // Whether the current level has a worm the hint would show.
  static bool HasCandidate();
};

// The hand comes up and takes the next tapped worm, which costs no move and
// does not crawl. Activations during a pick wait their turn, each for its own
// tap. A reset ends a pick still waiting and forgets the waiting turns.
class HandPowerUpController : public PowerUpController {
 public:
  void ActivatePowerUp() override;
  void ResetPowerUp() override;

  int Called() const { return called_; }
  WormPicker* Picker() const { return picker_.get(); }
  bool IsWaitingForTap() const { return waiting_; }

 private:
  engine::Routine PickRoutine();
  void OnWormClicked(Worm* worm);
  void EndWaiting();

  int called_ = 0;
  bool waiting_ = false;
  bool sideButtonsHidden_ = false;
  engine::Ref<Worm> selected_;
  engine::Ref<WormPicker> picker_;
  engine::Subscription click_;
  engine::RoutineId routine_;
};

// The Playmate challenge's gift and random power-ups, reached through core's
// IPlaymatePowerUps. Without the challenge they do nothing; the random one
// draws from its list.
//
// The gift advances the challenge's profile buttons by `progressIncrement`,
// all but the gift's own profile, unless a random profile holds the gift now:
// then the gift's profile advances too.
class GiftPowerUpController : public PowerUpController {
 public:
  int progressIncrement = 2;
  std::string analyticIdToExclude = "gift";
  void ActivatePowerUp() override;
  // The two passes over the buttons (null entries are skipped).
  static void AdvanceProfiles(const std::vector<IPlaymateProfileButton*>& buttons, int increment,
                              const std::string& giftId);

 private:
  engine::Routine GiftRoutine();
};

class RandomPowerUpController : public PowerUpController {
 public:
  std::vector<PowerUp*> availablePowerUps;
  void ActivatePowerUp() override;
  // Uniform over the list with the engine's shared random numbers; null when empty.
  PowerUp* GetRandomPowerUp() const;
};

}  // namespace game
