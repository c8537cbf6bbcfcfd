#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

// "Main": the state machine with its state controllers (level loading, play,
// level complete, level failed), the registry of the scene, the screens'
// canvas with its controller and the top bar, and an overlay canvas with the
// buy-a-life pop-up, the coin and gem blasts and the no-connection pop-up.
void BuildMainScene(engine::Scene& scene);

}  // namespace game::scenes
