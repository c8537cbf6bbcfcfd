#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

// "Meta Islands": the island chain from assets/islands, the camera rig, the shooter and the
// island screen; a chain that cannot be read leaves a message and the play button only.
void BuildMetaIslandsScene(engine::Scene& scene);

}  // namespace game::scenes
