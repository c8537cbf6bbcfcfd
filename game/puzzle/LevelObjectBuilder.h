#pragma once
// Lays a level file out as a level object: a root named after the level with
// its LevelData (holding a copy of the file, which the level lays its worms
// from), a "PositionsContainer" child and one path container per worm
// ("Path_<i>"). A worm with a forced colour gets a WormForceColorSetter on its
// container.
#include "game/puzzle/LevelFile.h"

namespace engine {
class Transform;
}

namespace game {

class LevelData;

// The root is made inactive (a level object is an asset; activating it in a
// scene loads it, see LevelData.h). `parent` null: a root of the active scene.
LevelData* BuildLevelObject(const LevelFile& file, engine::Transform* parent = nullptr);

}  // namespace game
