#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

// The first scene: the loading screen, and the Initializer, which starts the services kit.
void BuildStartScene(engine::Scene& scene);

}  // namespace game::scenes
