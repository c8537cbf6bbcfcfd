/*
 * Switches its own object off as soon as it starts.
 */
#include "game/ui/HandCursor.h"

#include "engine/core/GameObject.h"

namespace game {

void HandCursor::Start() {
  gameObject().SetActive(false);
}

}  // namespace game
