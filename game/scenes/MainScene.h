#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

// "Main": the state machine with its state controllers, the registry of the
// scene and the canvas controller.
void BuildMainScene(engine::Scene& scene);

}  // namespace game::scenes
