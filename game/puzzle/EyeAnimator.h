#pragma once
// Lets a worm's pupils wander: every few seconds both eyes pick a new spot
// to look at (sometimes mirrored), and each pupil eases towards it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace game {

class EyeAnimator : public engine::Component {
 public:
  EyeAnimator() = default;
  EyeAnimator(const EyeAnimator& o)
      : Component(o),
        maxRadius(o.maxRadius),
        lookSpeed(o.lookSpeed),
        oppositeChance(o.oppositeChance),
        changeInterval(o.changeInterval),
        eye0(o.eye0),
        eye1(o.eye1) {}

  float maxRadius = 0.1f;
  float lookSpeed = 5.0f;
  float oppositeChance = 0.3f;
  // Seconds between two looks: from, to.
  glm::vec2 changeInterval{1.5f, 4.0f};
  // The pupils (their local y points out of the eye).
  engine::Ref<engine::GameObject> eye0;
  engine::Ref<engine::GameObject> eye1;
  glm::vec3 lookPos0{0.0f};
  glm::vec3 lookPos1{0.0f};
  float timer = 0.0f;
  float baseY = 0.0f;

  void SetNewLookPos();

  void Start() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
