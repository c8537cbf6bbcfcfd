#pragma once
// The power-ups of the play screen, built in code: the bottom row of buttons
// with its manager under the gameplay controller, the introduction pop-up on
// the overlay, and the controllers that carry each power-up out.
namespace engine {
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {
class GameplayStateController;
class PowerUpButtonManager;
}  // namespace game

namespace game::scenes {

// `overlay` holds the pop-up, above every screen.
PowerUpButtonManager* BuildPowerUps(engine::Scene& scene, GameplayStateController& gameplay,
                                    engine::ui::RectTransform* overlay);

}  // namespace game::scenes
