#pragma once
// Three stand-alone power-up components, each with its own constants and
// activation: a hint, a worm pick-up and a vacuum that pulls worms through the
// air. They stand apart from the asset, button and controller frame (no shared
// base) and no scene holds them; the power-ups the player uses are the
// controllers'.
#include <glm/vec4.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Transform;
}

namespace game {

class Worm;
class WormPicker;

// True when the game has a current level with worms left.
bool CanActivateScenePowerUp();

class HintPowerUp : public engine::Component {
 public:
  std::string Name() const { return "Hint"; }
  int CurrentPrice() const { return 200; }
  int PriceMultiplier() const { return 2; }
  int UnlockLevel() const { return 12; }
  bool IsUnlocked() const;
  float CooldownDuration() const { return 60.0f; }
  int InitialCount() const { return 1; }

  // Outline style and colours (read by nothing).
  int outlineRenderStyle = 3;  // front and back
  glm::vec4 outlineColor{0.0f, 1.0f, 0.06f, 1.0f};
  glm::vec4 fillColor{0.14f, 1.0f, 0.0f, 0.5f};
  float blinkDuration = 0.4f;

  bool CanActivateSpecific() const { return CanActivateScenePowerUp(); }
  // Lights a free worm and tells the hub; false with none.
  bool OnActivate();
};

class WormPickPowerUp : public engine::Component {
 public:
  std::string Name() const { return "PickUp"; }
  int CurrentPrice() const { return 100; }
  int PriceMultiplier() const { return 1; }
  int UnlockLevel() const { return 20; }
  bool IsUnlocked() const;
  float CooldownDuration() const { return 60.0f; }
  int InitialCount() const { return 1; }

  bool hasSelectedWorm = false;
  bool IsBeingUsed = false;
  engine::Ref<Worm> selectedWorm;

  bool CanActivateSpecific() const { return CanActivateScenePowerUp(); }
  // Starts the pick: the next tapped worm goes to the hand. Always true.
  bool OnActivate();

 private:
  engine::Routine PickRoutine();
  engine::Subscription click_;
  engine::Ref<WormPicker> picker_;
};

class VacuumPowerUp : public engine::Component {
 public:
  std::string Name() const { return "Vacuum"; }
  int CurrentPrice() const { return 0; }
  int PriceMultiplier() const { return 1; }
  int UnlockLevel() const { return 18; }
  bool IsUnlocked() const { return true; }
  float CooldownDuration() const { return 0.5f; }
  int InitialCount() const { return 1; }

  engine::Ref<engine::GameObject> vacuumTf;
  float vacuumShowTime = 0.5f;
  // Pull speed, units per second of a step.
  float speedMultiplier = 30.0f;
  float wormOutInterval = 0.05f;
  bool isVacuumMove = false;
  float waveFrequency = 0.1f;
  float waveAmplitude = 1.0f;
  float maxWaveOffset = 5.0f;
  float waveDuration = 2.0f;
  // Closer than this to the device a worm is taken in.
  static constexpr float TAKE_IN_DISTANCE = 3.5f;

  bool IsMoving() const { return isMoving_; }
  int ReleaseCounter() const { return releaseCounter_; }
  const std::vector<engine::Ref<Worm>>& Worms() const { return worms_; }
  // Pull passes started so far (one runs at a time).
  int PassCount() const { return passCount_; }

  bool CanActivateSpecific() const { return CanActivateScenePowerUp(); }
  // Brings the device in and gathers the level's vacuum worms; false with none.
  bool OnActivate();

  void Start() override;
  void Update() override;

 private:
  void ShowDevice();
  void HideDevice();
  void Gather();
  engine::Routine PullPass();
  void PullStep(Worm& worm);

  float vacuumShowPosY_ = 0.0f;
  float vacuumHidePosY_ = -5.0f;
  float wormIntervalSave_ = 0.0f;
  float time_ = 0.0f;
  bool isMoving_ = false;
  bool passRunning_ = false;
  int releaseCounter_ = 0;
  int passCount_ = 0;
  std::vector<engine::Ref<Worm>> worms_;
  std::map<const Worm*, double> wormStartTimes_;
};

}  // namespace game
