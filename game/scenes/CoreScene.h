#pragma once

namespace engine {
class Scene;
}

namespace game {
struct SceneAssets;
}

namespace game::scenes {

// "CoreScene", loaded for the whole run: the game manager, the registry of
// the scene, the event hub, the coin and gem wallets, the lives, the panel
// registry and the canvas whose scale the screens measure by.
void BuildCoreScene(engine::Scene& scene, const SceneAssets& assets);

}  // namespace game::scenes
