/*
 * When cloned, remaps the base label's reference, then the gem text's.
 */
#include "game/ui/FadeGem.h"

#include "engine/ui/Text.h"

namespace game {

void FadeGem::OnCloned(const engine::CloneMap& map) {
  FadeLabel::OnCloned(map);
  map.Remap(gemCountText);
}

}  // namespace game
