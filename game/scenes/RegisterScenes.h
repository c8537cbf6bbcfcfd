#pragma once
#include "game/scenes/SceneAssets.h"

namespace engine {
class SceneManager;
}

namespace game {

// Registers the start scene, "CoreScene", "Main" and "Meta Islands" with their
// builders. Without assets the game manager holds no settings (tests of the
// frame alone).
void RegisterScenes(engine::SceneManager& scenes, const SceneAssets& assets = {});

}  // namespace game
