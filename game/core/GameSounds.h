#pragma once
// The game's synthesised sounds, for the moments that have no recording:
// "pop", "bump", "click", "coin", "win", "fail", "whoosh".
#include <vector>

#include "engine/audio/SynthRecipe.h"

namespace game {

std::vector<engine::SynthRecipe> GameSounds();

}  // namespace game
