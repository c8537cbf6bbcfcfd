/*
 * Holds a trail object on a worm's tail: Start finds the worm, and FollowWorm checks both refs
 * again after each frame's wait, as either may go meanwhile.
 */
#include "game/economy/TrailManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/puzzle/Worm.h"

namespace game {

void TrailManager::Start() {
  worm = gameObject().GetComponent<Worm>();
}

engine::Routine TrailManager::FollowWorm(engine::Ref<engine::GameObject> trail) {
  while (engine::GameObject* t = trail.get()) {
    if (!t->activeInHierarchy()) break;
    if (Worm* w = worm.get())
      t->transform().SetPosition(w->WorldPositionAtWormDistance(w->TailDistance()));
    co_await engine::NextFrame{};
  }
}

}  // namespace game
