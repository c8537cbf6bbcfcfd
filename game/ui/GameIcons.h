#pragma once
// The game's own icons in the shared sprite atlas: "Coin", "Gem", "Heart" and
// the cosmetics' "WormIcon", "TrailIcon", "BackgroundIcon", "ChestIcon",
// white on transparent like the engine's, tinted by the game's style.
#include <vector>

#include "engine/ui/SpriteFactory.h"

namespace game {

// The rank tiers' badges are "RankTier0" up to this count less one, and a
// rank's place in its tier is "RankStars1" to "RankStars3".
inline constexpr int kRankTierIcons = 14;

std::vector<engine::ui::DrawnIcon> GameIcons();

// Hands them to the shared atlas (again is harmless). The executable does so
// before anything is drawn, so they keep their places in the atlas; the
// game's style does before it shows an icon, for screens built on their own.
void AddGameIcons();

}  // namespace game
