#pragma once
// Sets the repeat count of a worm mesh (its stripes) from the length of the
// path it follows.
#include "engine/core/Ref.h"
#include "game/puzzle/WormComponent.h"

namespace game {

class WormTube;

class WormMeshCountSetter : public WormComponent {
 public:
  WormMeshCountSetter() = default;
  WormMeshCountSetter(const WormMeshCountSetter& o)
      : WormComponent(o), meshRepeat(o.meshRepeat), countMultiplier(o.countMultiplier) {}

  engine::Ref<WormTube> meshRepeat;
  int countMultiplier = 5;

  void Load() override;
  void OnReset() override;
  void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
