#pragma once
// The league's pictures, drawn in code into the shared icon atlas: avatars
// (a disc in the avatar's colour with its symbol in the accent colour) and
// tier trophies (a body in the tier's main colour with an emblem in its
// secondary colour). A picture is made once with its two layers; showing an
// avatar or a tier on it only changes sprites and colours.
#include <string>
#include <vector>

#include "engine/ui/SpriteFactory.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

class LeagueConfig;
struct UserAvatar;

namespace league_art {

// The shapes the assets may name.
const std::vector<std::string>& AvatarShapes();
const std::vector<std::string>& TrophyKinds();
bool IsAvatarShape(const std::string& shape);
bool IsTrophyKind(const std::string& kind);

std::string AvatarSprite(const std::string& shape);
std::string TrophySprite(const std::string& kind);
std::string TrophyEmblemSprite(const std::string& kind);

std::vector<engine::ui::DrawnIcon> Icons();
// Adds them to the shared atlas (once; later calls do nothing).
void AddIcons();

// The disc with its symbol child.
engine::ui::Image* MakeAvatar(const std::string& name, engine::ui::RectTransform* parent,
                              float size);
void ShowAvatar(engine::ui::Image* avatar, const UserAvatar& a);

// The body with its emblem child. `onMainColour` swaps the two colours, for a
// trophy drawn over the tier's main colour.
engine::ui::Image* MakeTrophy(const std::string& name, engine::ui::RectTransform* parent,
                              float size);
void ShowTrophy(engine::ui::Image* trophy, const LeagueConfig& tier, bool onMainColour = false);

}  // namespace league_art
}  // namespace game
