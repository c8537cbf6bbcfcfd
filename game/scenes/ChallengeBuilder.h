#pragma once
// The challenge modes' objects of "Main": the menu, the intro, the warning
// frame, the Time Rush clock and the screens of states 10 and 11, with the
// calls that tie them to the level loader and the home screen.
#include <vector>

namespace engine {
class Scene;
namespace ui {
class RectTransform;
}
}  // namespace engine

namespace game {

class GameStateController;
class LevelLoadStateController;
class DefaultHomeScreen;

class ChallengeBuilder {
 public:
  struct Built {
    // The failed and completed screens, for the state machine's list.
    std::vector<GameStateController*> controllers;
  };
  static Built Build(engine::Scene& scene, engine::ui::RectTransform* canvas,
                     engine::ui::RectTransform* overlay, LevelLoadStateController& loader,
                     DefaultHomeScreen& home);
  // The lucky wheel's side button on another screen (the level-complete one).
  static void BuildWheelButton(engine::ui::RectTransform* screenRoot);
};

}  // namespace game
