/*
 * Paints region progress into the island's ground maps and shows the result on the ground
 * renderers. The mask controller starts with a full repaint and then compares each region with
 * what it last painted, once per LateUpdate, so unchanged regions cost no painting. IslandGround
 * reads the controller's maps once in its own Start, so SetMaps has to come before that.
 */
#include "game/meta/islands/IslandGround.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/meta/islands/IslandGroundMaps.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandRegion.h"

namespace game {

// Defined here because the header only forward-declares IslandGroundMaps, and unique_ptr needs the
// full type to delete it.
MetaIslandMaskController::~MetaIslandMaskController() = default;

// A region's position in the list is the index passed to the maps, so the order must match the one
// the id map was built with. Nothing is painted until the next Rebuild or Refresh.
void MetaIslandMaskController::SetMaps(std::unique_ptr<IslandGroundMaps> maps,
                                       std::vector<RegionBrush> regions) {
  maps_ = std::move(maps);
  regions_ = std::move(regions);
}

void MetaIslandMaskController::Start() {
  Rebuild();
}

void MetaIslandMaskController::LateUpdate() {
  Refresh();
}

void MetaIslandMaskController::Rebuild() {
  if (!maps_) return;
  maps_->Clear();
  for (RegionBrush& r : regions_) {
    // Goes together with the Clear above: without the reset, Refresh would take the wiped brushes
    // as already painted and skip them.
    r.stampedScale = -1.0f;
    r.filled = false;
  }
  Refresh();
}

void MetaIslandMaskController::Refresh() {
  if (!maps_) return;
  for (size_t i = 0; i < regions_.size(); ++i) {
    RegionBrush& r = regions_[i];
    // A missing region is skipped but keeps its place, so the indices after it still match the id
    // map.
    if (!r.region || r.filled) continue;
    const int index = static_cast<int>(i);
    if (r.region->IsFull()) {
      maps_->FillRegion(index);
      r.filled = true;
      continue;
    }
    // No worm has landed yet: nothing to colour.
    if (r.region->WormCount() <= 0) continue;
    const float scale = r.region->BrushScale();
    // The brush only grows, so a larger disc covers the earlier ones.
    if (std::abs(scale - r.stampedScale) > 1e-4f) {
      maps_->StampBrush(index, r.brushLocal, scale);
      r.stampedScale = scale;
    }
  }
}

void IslandGround::Start() {
  MetaIsland* island = gameObject().GetComponentInParent<MetaIsland>(true);
  if (!island || island->IsCompleted()) {
    OnIslandCompleted();
    return;
  }
  if (maskController && maskController->Maps()) {
    // The map covers the island's square in the world's x-z plane.
    const IslandGroundMaps& maps = *maskController->Maps();
    const glm::vec3 c = island->transform().position();
    const float r = maps.radius();
    for (engine::MeshRenderer* m : renderers) {
      if (!m) continue;
      m->SetTexture("_BlendMap", maps.finalMap().texture());
      // Holds the low x and z corner, then the width and depth: an island at x 10, z 4 with radius
      // 8 gives (2, -4, 16, 16). It is set once, so it does not follow an island that moves later.
      m->SetColor("_BlendRect", {c.x - r, c.z - r, 2.0f * r, 2.0f * r});
    }
  }
  completedSub_ = island->OnCompleted.AddListener([this] { OnIslandCompleted(); }, 0, this);
}

// Also run from Start when the island is already complete or there is none, so such ground does
// not get a map at all.
void IslandGround::OnIslandCompleted() {
  for (engine::MeshRenderer* r : renderers)
    if (r) r->SetTexture("_BlendMap", nullptr);
}

}  // namespace game
