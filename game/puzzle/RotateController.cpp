/*
 * Turns a level by one-finger drags. AddTo attaches the component and copies the level's settings
 * into it; afterwards each Update takes the finger's movement since the last frame, converts it to
 * two angles and moves the root round the level's pivot.
 */
#include "game/puzzle/RotateController.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/core/GameManager.h"
#include "game/core/LevelSettings.h"
#include "game/core/Utils.h"
#include "game/puzzle/Level.h"

namespace game {

void RotateController::SetRotateSensitivity(float x, float y, engine::Space rotateSpace) {
  sensitivity = {x, y};
  space = rotateSpace;
}

RotateController* RotateController::AddTo(Level& target, engine::GameObject& root) {
  auto* rotate = root.AddComponent<RotateController>();
  const LevelSettings& settings = target.Settings();
  rotate->SetRotateSensitivity(settings.rotateSensitivity.x, settings.rotateSensitivity.y,
                               settings.rotateSpace);
  rotate->level = &target;
  // The component is added even when the level may not turn; it is then merely disabled.
  rotate->SetEnabled(settings.rotatable);
  return rotate;
}

void RotateController::Update() {
  const int touches = engine::Input::touchCount();
  if (!GameManager::IsInPlayingState() || (touches == 1 && Utils::IsPointerOverUI()) ||
      touches != 1) {
    // Makes the next accepted touch start from its own position, so movement made in between is
    // not applied in one leap.
    firstClick_ = true;
    return;
  }
  const engine::Touch touch = engine::Input::GetTouch(0);
  const glm::vec3 position(touch.position.x, touch.position.y, 0.0f);
  // A finger that has just come down starts a drag of its own, even when the
  // last one was lifted only in the frame before.
  if (firstClick_ || touch.phase == engine::TouchPhase::Began) {
    // Previous and current position are now equal, so the first frame of a drag turns nothing.
    mousePrev_ = position;
    firstClick_ = false;
  }
  mouseDelta_ = position - mousePrev_;
  mousePrev_ = position;
  if (mouseDelta_.x == 0.0f && mouseDelta_.y == 0.0f) return;

  Level* target = level.get();
  if (!target) return;
  // With a sensitivity of 70, a drag of 10 pixels gives 10 * 70 * 0.0025 = 1.75 degrees.
  const float aboutX = mouseDelta_.y * sensitivity.y * screenReference;
  const float aboutY = mouseDelta_.x * sensitivity.x * screenReference;
  const glm::quat q = glm::angleAxis(glm::radians(aboutX), glm::vec3(1.0f, 0.0f, 0.0f)) *
                      glm::angleAxis(glm::radians(aboutY), glm::vec3(0.0f, 1.0f, 0.0f));
  engine::Transform& root = transform();
  const glm::vec3 pivot = target->Pivot();
  // The offset from the pivot is turned along with the orientation, so the pivot stays fixed in
  // the world. Multiplying `q` on the left keeps the axes those of the world, however far the
  // level has already turned.
  root.SetPositionAndRotation(pivot + q * (root.position() - pivot), q * root.rotation());
}

}  // namespace game
