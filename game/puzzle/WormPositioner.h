#pragma once
// Keeps its object on the worm's curve a fixed distance behind the head (or
// after the tail), turned with the curve: the head and tail pieces.
#include "engine/spline/SplineSample.h"
#include "game/puzzle/WormComponent.h"

namespace game {

class WormPositioner : public WormComponent {
 public:
  WormPositioner() = default;
  WormPositioner(const WormPositioner& o)
      : WormComponent(o), distance(o.distance), distanceFromHead(o.distanceFromHead) {}

  float distance = 0.5f;
  bool distanceFromHead = true;

  void Load() override;
  void MoveHead();
  void MoveTail();

 private:
  void PlaceAt(float curveDistance);

  engine::SplineSample sample_;
  engine::Subscription onMoved_;
};

}  // namespace game
