#pragma once
#include <optional>
#include <string>

namespace engine {
class Scene;
}

namespace game::scenes {

// "Main": the state machine with its state controllers (level loading, play,
// level complete, level failed), the registry of the scene, the screens'
// canvas with its controller and the top bar, and an overlay canvas with the
// buy-a-life pop-up, the coin and gem blasts and the no-connection pop-up.
void BuildMainScene(engine::Scene& scene);

// Which result screens "Main" lists (the developer flag --screens): the
// level-fail screen, the three-image game-over screen or the misclick
// variant's game-over screen for LevelFailed, or the star variant's pair for
// LevelCompleted and LevelFailed.
enum class MainScreens { Default, GameOver, Misclick, Star };

struct MainSceneOptions {
  MainScreens screens = MainScreens::Default;

  // This run's options, read when "Main" is built.
  static MainSceneOptions& Get();
  // "default", "gameover", "misclick" or "star"; nothing for any other text.
  static std::optional<MainScreens> ParseScreens(const std::string& text);
};

}  // namespace game::scenes
