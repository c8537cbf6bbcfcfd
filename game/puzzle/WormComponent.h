#pragma once
// Base of a worm's look parts. Each hooks itself to its worm's OnInitialized
// (and OnChallengeInitialized) when it wakes, so it sets itself up whenever
// the worm has its curve: at initialisation and again after a clip.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/puzzle/ChallengeLevelData.h"

namespace game {

class Worm;

class WormComponent : public engine::Component {
 public:
  WormComponent() = default;
  WormComponent(const WormComponent& o) : Component(o), worm(o.worm) {}

  engine::Ref<Worm> worm;

  // Set up from the worm.
  virtual void Load() = 0;
  virtual void LoadChallengeLevel(ChallengeLevelType /*type*/) {}
  // Finds the worm among the parents when none is set, then the part's own
  // references (the authoring-time lookup).
  virtual void OnReset();

  void Awake() override;
  void OnCloned(const engine::CloneMap& map) override;

 private:
  engine::Subscription onInitialized_;
  engine::Subscription onChallenge_;
};

}  // namespace game
