#pragma once
// The icons of our other games in the cross-promotion menu, drawn like app
// icons: a rounded tile with the game's motif cut out of it, white on
// transparent so the entry's colour tints the tile: "KnotGardenIcon" (two
// linked rings), "PebbleDashIcon" (pebbles with speed lines), "LanternBayIcon"
// (a lantern over a wave).
#include <vector>

#include "engine/ui/SpriteFactory.h"

namespace game {

std::vector<engine::ui::DrawnIcon> CrossPromoIcons();

}  // namespace game
