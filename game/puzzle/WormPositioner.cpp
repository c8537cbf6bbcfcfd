/*
 * Places its object on the worm's local spline, measured from the end chosen by distanceFromHead.
 * Load places it once and subscribes to OnMoved to repeat that; the end is read only there, so a
 * later change needs another Load.
 */
#include "game/puzzle/WormPositioner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/puzzle/Worm.h"

namespace game {

void WormPositioner::Load() {
  Worm* w = worm.get();
  if (!w) return;
  if (distanceFromHead) {
    onMoved_ = w->OnMoved.Subscribe([this] { MoveHead(); }, this);
    MoveHead();
  } else {
    onMoved_ = w->OnMoved.Subscribe([this] { MoveTail(); }, this);
    MoveTail();
  }
}

void WormPositioner::MoveHead() {
  if (const Worm* w = worm.get()) PlaceAt(w->HeadDistance() - distance);
}

void WormPositioner::MoveTail() {
  if (const Worm* w = worm.get()) PlaceAt(w->TailDistance() + distance);
}

// Both callers test worm first, as it is dereferenced here.
void WormPositioner::PlaceAt(float curveDistance) {
  const engine::Spline& spline = worm->LocalSpline();
  sample_ = spline.Evaluate(spline.PercentAtDistance(curveDistance));
  transform().SetLocalPositionAndRotation(sample_.position, sample_.rotation());
}

}  // namespace game
