#pragma once
// A gentle sway of a worm's head: every few seconds it picks a small yaw and
// roll and turns towards them.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class Worm;

class RotateAnimator : public engine::Component {
 public:
  RotateAnimator() = default;
  RotateAnimator(const RotateAnimator& o)
      : Component(o),
        worm(o.worm),
        maxRadius(o.maxRadius),
        lookSpeed(o.lookSpeed),
        oppositeChance(o.oppositeChance),
        changeInterval(o.changeInterval) {}

  engine::Ref<Worm> worm;
  float maxRadius = 0.1f;
  float lookSpeed = 5.0f;
  float oppositeChance = 0.3f;
  glm::vec2 changeInterval{1.5f, 4.0f};
  glm::quat lookPos{1.0f, 0.0f, 0.0f, 0.0f};
  float timer = 0.0f;
  float baseY = 0.0f;

  void SetNewLookPos();
  // Brings the angle into -180..180, then clamps it.
  static float ClampAngle(float angle, float min, float max);
  // Brings the angle into -180..180.
  static float NormalizeAngle(float angle);

  void Start() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
