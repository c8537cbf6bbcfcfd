#pragma once
// Builds the chain of islands from its recipes: the manager, each island with its ground, its
// targets in the order of play and its decoration.
#include "game/meta/islands/IslandRecipe.h"

namespace engine {
class Transform;
}

namespace game {

class MetaIslandsManager;

struct IslandBuildOptions {
  int groundMapResolution = 64;
};

class IslandBuilder {
 public:
  static MetaIslandsManager* Build(const IslandChainRecipe& chain, engine::Transform* parent,
                                   const IslandBuildOptions& options = {});
};

}  // namespace game
