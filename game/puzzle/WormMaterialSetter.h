#pragma once
// Gives its renderer the worm's material: the forced one, else one of a
// palette by the worm's index in the level (in Treasure Hunt levels the
// mode's palette).
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "game/puzzle/WormComponent.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class WormMaterialSetter : public WormComponent {
 public:
  WormMaterialSetter() = default;
  WormMaterialSetter(const WormMaterialSetter& o)
      : WormComponent(o),
        meshRenderer(o.meshRenderer),
        materials(o.materials),
        ignoreIndex(o.ignoreIndex) {}

  engine::Ref<engine::MeshRenderer> meshRenderer;
  std::vector<std::shared_ptr<engine::Material>> materials;
  int ignoreIndex = -1;

  void Load() override;
  void LoadChallengeLevel(ChallengeLevelType type) override;
  void OnReset() override;
  void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
