/*
 * Finds the worm under a ray by testing the rendered meshes. PickDrawn filters the level's worms
 * by state and collider layer, then hands each one left to RaycastDrawn, which tests the meshes
 * under its skin container. Both carry the nearest distance so far as the limit for the next test,
 * so the closest hit wins whatever the order.
 */
#include "game/puzzle/WormHitTest.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRaycast.h"
#include "engine/render/MeshRenderer.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "game/puzzle/WormCollider.h"

namespace game {
namespace WormHitTest {

bool RaycastDrawn(const Worm& worm, const engine::Ray& ray, float maxDistance, float& distance) {
  const engine::GameObject* skin = worm.SkinContainer();
  if (!skin || !skin->activeInHierarchy()) return false;
  std::vector<engine::MeshRenderer*> renderers;
  skin->GetComponentsInChildren(renderers);
  bool found = false;
  float best = maxDistance;
  for (const engine::MeshRenderer* r : renderers) {
    if (!r->enabled()) continue;
    const engine::MeshFilter* filter = r->filter();
    const engine::Mesh* mesh = filter ? filter->mesh().get() : nullptr;
    if (!mesh) continue;
    float t = 0.0f;
    // With a limit of 100, a hit at 12 on one mesh lowers the limit to 12 for the rest, and a
    // later hit at 11.5 replaces it.
    if (engine::RaycastMesh(*mesh, r->transform().localToWorldMatrix(), ray, best, t)) {
      best = t;
      found = true;
    }
  }
  // On a miss `distance` keeps the caller's value, so read it only when the result is true.
  if (found) distance = best;
  return found;
}

Worm* PickDrawn(const Level& level, const engine::Ray& ray, float maxDistance, uint32_t layerMask,
                float& distance) {
  Worm* picked = nullptr;
  float best = maxDistance;
  for (const engine::Ref<Worm>& ref : level.Worms()) {
    Worm* worm = ref.get();
    if (!worm || !worm->enabled() || !worm->gameObject().activeInHierarchy() || worm->IsReleased())
      continue;
    const WormCollider* collider = worm->GetCollider();
    // The layer tested is that of the collider's own object, not the worm's: layer 6 passes when
    // the mask contains bit 64. A worm without a collider cannot be picked, even when it is drawn.
    if (!collider || !collider->IsEnabled() || !collider->gameObject().activeInHierarchy() ||
        !(engine::LayerBit(collider->gameObject().layer()) & layerMask))
      continue;
    float t = 0.0f;
    if (RaycastDrawn(*worm, ray, best, t)) {
      best = t;
      picked = worm;
    }
  }
  if (picked) distance = best;
  return picked;
}

}  // namespace WormHitTest
}  // namespace game
