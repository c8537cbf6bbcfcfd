#pragma once

namespace engine {
class Scene;
}

namespace game::scenes {

// "Meta Islands": only its registry so far; the island game fills it.
void BuildMetaIslandsScene(engine::Scene& scene);

}  // namespace game::scenes
