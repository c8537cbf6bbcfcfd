/*
 * When cloned, remaps the base label's reference, then the coin text's.
 */
#include "game/ui/FadeCoin.h"

#include "engine/ui/Text.h"

namespace game {

void FadeCoin::OnCloned(const engine::CloneMap& map) {
  FadeLabel::OnCloned(map);
  map.Remap(coinCountText);
}

}  // namespace game
