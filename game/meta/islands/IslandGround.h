#pragma once
// The ground of an island: MetaIslandMaskController keeps the island's ground maps in step with
// its regions' brushes (rebuilt from saved progress at start, restamped when a brush's scale
// changes, a region filled whole once full); IslandGround hands the final map to the ground's
// renderers as "_BlendMap" and drops it when the island completes.
#include <glm/vec2.hpp>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/meta/islands/IslandTargets.h"

namespace game {

class IslandGroundMaps;
class MetaIsland;
class MetaIslandRegion;

class MetaIslandMaskController : public engine::Component {
 public:
  struct RegionBrush {
    MetaIslandRegion* region = nullptr;
    glm::vec2 brushLocal{0.0f};
    float stampedScale = -1.0f;
    bool filled = false;
  };

  MetaIslandMaskController() = default;
  MetaIslandMaskController(const MetaIslandMaskController&) = delete;
  ~MetaIslandMaskController() override;

  // From the builder: the maps and the regions in id order.
  void SetMaps(std::unique_ptr<IslandGroundMaps> maps, std::vector<RegionBrush> regions);
  IslandGroundMaps* Maps() const { return maps_.get(); }

  void Start() override;
  void LateUpdate() override;

  // Clears the final map and paints what the regions' saved progress gives.
  void Rebuild();
  // Restamps the brushes whose scale changed and fills the regions that became full.
  void Refresh();

 private:
  std::unique_ptr<IslandGroundMaps> maps_;
  std::vector<RegionBrush> regions_;
};

// Renderers that show the island's locked look and nothing else (the shore, the decoration).
class IslandLockLook : public engine::Component, public IMetaIslandLockObject {
 public:
  std::vector<engine::MeshRenderer*> renderers;
  std::vector<engine::MeshRenderer*> GetRenderers() const override { return renderers; }
};

class IslandGround : public engine::Component, public IMetaIslandLockObject {
 public:
  IslandGround() = default;
  IslandGround(const IslandGround&) = delete;

  std::vector<engine::MeshRenderer*> renderers;
  MetaIslandMaskController* maskController = nullptr;

  void Start() override;
  void OnIslandCompleted();
  std::vector<engine::MeshRenderer*> GetRenderers() const override { return renderers; }

 private:
  engine::Subscription completedSub_;
};

}  // namespace game
