#include "game/meta/islands/IslandBuilder.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/meta/islands/IslandGround.h"
#include "game/meta/islands/IslandGroundMaps.h"
#include "game/meta/islands/MetaIsland.h"
#include "game/meta/islands/MetaIslandRegion.h"
#include "game/meta/islands/MetaIslandsManager.h"
#include "game/meta/islands/PaintableObject.h"

namespace game {
namespace {

glm::vec3 Ground(glm::vec2 p) {
  return {p.x, 0.0f, p.y};
}

void BuildIsland(const IslandRecipe& recipe, engine::Transform* parent,
                 const IslandBuildOptions& options) {
  engine::GameObject* root = engine::GameObject::Create(recipe.name, parent);
  root->transform().SetLocalPosition(Ground(recipe.position));
  auto* island = root->AddComponent<MetaIsland>();
  island->islandName = recipe.title;
  island->isPlaceholderIsland = recipe.placeholder;
  if (!recipe.placeholder) {
    island->lockIcon = engine::GameObject::Create("LockIcon", &root->transform());
    island->lockIcon->transform().SetLocalPosition({0.0f, 3.0f, 0.0f});
  }
  if (recipe.placeholder) return;

  engine::GameObject* groundObj = engine::GameObject::Create("Ground", &root->transform());
  auto* ground = groundObj->AddComponent<IslandGround>();
  auto* mask = groundObj->AddComponent<MetaIslandMaskController>();
  ground->maskController = mask;

  std::vector<MetaIslandMaskController::RegionBrush> brushes;
  for (const TargetRecipe& t : recipe.targets) {
    if (t.region) {
      const RegionRecipe& g = *t.region;
      engine::GameObject* obj = engine::GameObject::Create(g.name, &root->transform());
      auto* region = obj->AddComponent<MetaIslandRegion>();
      region->wormTargetCount = g.target;
      region->brushMinScale = g.brushMinScale;
      region->brushMaxScale = g.brushMaxScale;
      region->brushScaleSpeed = g.brushScaleSpeed;
      region->brush = engine::GameObject::Create("Brush", &obj->transform());
      region->brush->transform().SetLocalPosition(Ground(g.brush));
      brushes.push_back({region, g.brush});
    } else {
      const PaintableRecipe& p = *t.paintable;
      engine::GameObject* obj = engine::GameObject::Create(p.name, &root->transform());
      obj->transform().SetLocalPosition(Ground(p.at));
      obj->transform().SetLocalScale(glm::vec3(p.scale));
      auto* paintable = obj->AddComponent<PaintableObject>();
      paintable->targetWormCount = p.target;
      paintable->progressBar = engine::GameObject::Create("ProgressBar", &obj->transform());
    }
  }
  mask->SetMaps(std::make_unique<IslandGroundMaps>(recipe, options.groundMapResolution),
                std::move(brushes));
}

}  // namespace

MetaIslandsManager* IslandBuilder::Build(const IslandChainRecipe& chain, engine::Transform* parent,
                                         const IslandBuildOptions& options) {
  engine::GameObject* root = engine::GameObject::Create("Islands", parent);
  auto* manager = root->AddComponent<MetaIslandsManager>();
  for (const IslandRecipe& recipe : chain.islands) BuildIsland(recipe, &root->transform(), options);
  return manager;
}

}  // namespace game
