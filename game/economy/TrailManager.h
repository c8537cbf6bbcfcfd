#pragma once
// A component that can sit on a worm and keep a trail object at the worm's
// tail while the object is active. Nothing in the game starts it: the trail
// controller moves the trails itself.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}

namespace game {

class Worm;

class TrailManager : public engine::Component {
 public:
  engine::Ref<Worm> worm;

  // Finds the worm on the same object.
  void Start() override;
  // Makes nothing.
  void SpawnTrail() {}
  // Each frame, while the trail object is active in the scene, moves it to
  // the worm's tail; ends when it is inactive.
  engine::Routine FollowWorm(engine::Ref<engine::GameObject> trail);
};

}  // namespace game
