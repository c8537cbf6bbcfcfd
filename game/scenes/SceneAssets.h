#pragma once
// The settings assets the scene builders hand to their components.
#include <memory>

namespace game {

class GameSettings;
struct CameraSettings;

struct SceneAssets {
  std::shared_ptr<const GameSettings> gameSettings;
  std::shared_ptr<const CameraSettings> cameraSettings;
};

}  // namespace game
