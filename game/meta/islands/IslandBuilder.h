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
  // False: the islands alone, without the chain that unlocks and saves (a scene for trying props).
  bool withChain = true;
};

class IslandBuilder {
 public:
  // The chain's manager, or null without the chain.
  static MetaIslandsManager* Build(const IslandChainRecipe& chain, engine::Transform* parent,
                                   const IslandBuildOptions& options = {});
};

}  // namespace game
