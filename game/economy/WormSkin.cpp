/*
 * Binds a skin model to a worm's spline, with null unbinding both.
 */
#include "game/economy/WormSkin.h"

#include "game/puzzle/Worm.h"

namespace game {

void WormSkinPrefab::SetWorm(Worm* worm) {
  worm_ = worm;
  splineUser = worm ? &worm->LocalSpline() : nullptr;
}

}  // namespace game
