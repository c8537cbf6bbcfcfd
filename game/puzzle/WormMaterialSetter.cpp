/*
 * Assigns one shared material to a worm part's renderer. LoadChallengeLevel picks the source
 * through ignoreIndex and Load reads it, so it has to run before Load to affect that assignment.
 */
#include "game/puzzle/WormMaterialSetter.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "game/puzzle/IChallengeModes.h"
#include "game/puzzle/Worm.h"

namespace game {
namespace {

template <class T>
const T& Pick(const std::vector<T>& list, int index) {
  // The double modulo keeps negative indices in range: -1 with 5 entries gives 4. An empty list
  // would divide by zero, so callers test for that first.
  const int n = static_cast<int>(list.size());
  return list[static_cast<size_t>(((index % n) + n) % n)];
}

}  // namespace

void WormMaterialSetter::OnReset() {
  WormComponent::OnReset();
  if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
}

void WormMaterialSetter::OnCloned(const engine::CloneMap& map) {
  WormComponent::OnCloned(map);
  map.Remap(meshRenderer);
}

void WormMaterialSetter::LoadChallengeLevel(ChallengeLevelType type) {
  ignoreIndex = type == ChallengeLevelType::KingWorm ? 2 : 0;
}

void WormMaterialSetter::Load() {
  engine::MeshRenderer* r = meshRenderer.get();
  Worm* w = worm.get();
  if (!r || !w) return;
  // A forced colour wins over both palettes, but with ignoreIndex above 0 the renderer keeps the
  // material it has.
  if (w->IsForceColorSet()) {
    if (ignoreIndex <= 0) r->SetSharedMaterial(w->ForceMaterial());
    return;
  }
  if (ignoreIndex <= 0) {
    if (!materials.empty()) r->SetSharedMaterial(Pick(materials, w->IndexInLevel()));
    return;
  }
  if (IChallengeModes* modes = IChallengeModes::Current()) {
    const auto& kingMats = modes->KingMaterials();
    if (!kingMats.empty()) r->SetSharedMaterial(Pick(kingMats, w->IndexInLevel()));
  }
}

}  // namespace game
