#pragma once
// Calls the level and its worms make into parts of the game built elsewhere:
// the level's turning component, the camera, the in-level move counter, the
// analytics events and the challenge warning frame. Those parts fill the
// slots they serve (the scene builders do, or their own start-up); an empty
// slot falls back to the behaviour noted beside it, so a level plays on its
// own in tests and tools.
#include <functional>
#include <glm/vec3.hpp>
#include <string>

#include "engine/tween/Ease.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

class Level;
class PowerUp;

struct PuzzleSeams {
  // Adds the turning component to the level root while the level loads and
  // hands it back (empty: the level cannot be turned).
  std::function<engine::Component*(Level& level, engine::GameObject& root)> addRotateController;
  // Whether a world point lies in the main camera's view (empty: the engine's
  // main camera, viewport x and y in 0..1; no camera: not in view).
  std::function<bool(const glm::vec3& world)> isPointInView;
  // The main camera's world z (empty: the engine's main camera, else 0).
  std::function<float()> mainCameraZ;
  // Glides the camera for a hint (empty: the main camera's position is tweened).
  std::function<void(const glm::vec3& position, float duration, engine::Ease ease)> moveCameraTo;
  // Refreshes the move counter after moves were granted or taken; `animated`
  // for the punch (empty: nothing to refresh).
  std::function<void(Level& level, bool animated)> updateMoveCounter;
  // Analytics: extra moves granted, a skin in use (empty: not reported).
  std::function<void(Level& level)> notifyExtraMove;
  std::function<void(const std::string& skinName)> notifySkinUse;
  // Stops the challenge warning frame at the end of every load (empty: none).
  std::function<void()> stopChallengeWarning;
  // Analytics: a power-up was used in `level` (null outside a level) (empty: not reported).
  std::function<void(PowerUp& powerUp, Level* level)> notifyPowerUpUse;

  static PuzzleSeams& Get();
  // Every slot empty again.
  static void Reset();
};

}  // namespace game
