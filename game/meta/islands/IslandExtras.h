#pragma once
// Two small pieces of the island toolset: the transitions between the island screen's three
// main buttons (with a short camera zoom), and the keyboard-walked character of the scenes where
// props are tried out.
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace engine {
class Camera;
class CharacterController;
class GameObject;
}  // namespace engine

namespace game {

class UIAnimation : public engine::Component {
 public:
  engine::GameObject* ShootButton = nullptr;
  // Its first child is the base, its second the "next" badge.
  engine::GameObject* NextIslandButton = nullptr;
  engine::GameObject* PlayButton = nullptr;
  engine::Camera* camera = nullptr;  // null: the main camera

  void OnShootButtonAnimatioin();
  void NextIslandAnimation();
  void NextLevelButtonAnimation();

  // The zoom's field of view at t (seconds × 2), clamped: 65 down to 60.
  static float ZoomFieldOfView(float t);

 private:
  void Zoom();
  float zoomT_ = 0.0f;
};

class MoveController : public engine::Component {
 public:
  float movementSpeed = 3.0f;
  float jumpSpeed = 2.0f;  // the jump's height
  float runMultiplier = 2.0f;
  float gravity = -9.81f;

  void Awake() override;
  void Update() override;
  // One frame with the given input (what Update reads from the keyboard).
  void Step(float dt, float horizontal, float vertical, bool jump, bool run);
  // The upward speed that reaches `height` under `gravity`.
  static float JumpVelocity(float height, float gravity);
  const glm::vec3& Velocity() const { return velocity_; }

 private:
  glm::vec3 velocity_{0.0f};
  engine::CharacterController* characterController_ = nullptr;
};

}  // namespace game
