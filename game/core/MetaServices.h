#pragma once
// The service registry of "Meta Islands" and the scene's events; the island controllers
// register here. The payloads are the meta library's types, opaque here.
#include "game/core/GameEvent.h"
#include "game/core/ServiceLocator.h"

namespace game {

class MetaIsland;
class MetaIslandRegion;

class MetaServices : public ServiceLocator<MetaServices> {
 public:
  // An island at the moment play completes it (not one restored as completed).
  GameEvent<MetaIsland*> OnIslandCompleted;
  GameEvent<MetaIsland*> OnIslandActivated;
  GameEvent<MetaIslandRegion*> OnIslandRegionCompleted;
  // The camera when a focus ends.
  GameEvent<MetaIsland*> OnFocusedOnIsland;
};

}  // namespace game
