#pragma once
// The events every island of the scene shares (a painted prop, a filled region). They live in
// the run's context, not in statics, so two runs in one process start alike.
#include "game/core/GameContext.h"
#include "game/core/GameEvent.h"

namespace game {

class PaintableObject;
class MetaIslandRegion;

struct IslandEvents {
  GameEvent<PaintableObject*> objectPainted;
  GameEvent<MetaIslandRegion*> regionCompleted;

  static IslandEvents& Current() { return GameContext::Current().Slot<IslandEvents>(); }
};

}  // namespace game
