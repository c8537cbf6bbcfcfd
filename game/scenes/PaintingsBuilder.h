#pragma once
// The painting meta, built in code: the painting library, the paints jar (a child of the main
// camera, in front of it), the special-worm spawner, the artwork canvas with the gallery and
// the painting screen on the overlay, and the play screen's gallery button.
namespace engine {
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {
class GameplayStateController;
}

namespace game::scenes {

void BuildPaintings(engine::Scene& scene, GameplayStateController& gameplay,
                    engine::ui::RectTransform* overlay);

}  // namespace game::scenes
