#pragma once
// The Playmate party's pictures, drawn in code, white on transparent so the
// images tint them: "PlaymatePortrait" (a round face with the worms' eyes,
// tinted with the character's colour), "PlaymateBanner", "PlaymateGlow",
// "PlaymateChest", "PlaymateBubble", "PlaymateStageMarker", "PlaymateFlag".
#include <vector>

#include "engine/ui/SpriteFactory.h"

namespace game {

std::vector<engine::ui::DrawnIcon> PlaymateIcons();
// Hands them to the shared sprite factory.
void AddPlaymateIcons();

}  // namespace game
