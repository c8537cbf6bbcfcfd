#pragma once
// A thrown 3D coin: when it starts it turns by a random angle about its up
// axis, flies off with `force` (in its own axes) spinning at `torque`, and
// after `scaleDelay` shrinks away over `scaleDuration` and switches off.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class Rigidbody;
}

namespace game {

class Coin : public engine::Component {
 public:
  float scaleDelay = 1.0f;
  float scaleDuration = 0.5f;
  // Kept for the scene data; the shrink uses the tween's ease.
  engine::AnimationCurve scaleCurve;
  glm::vec3 force{0.0f};
  // Angular velocity in radians per second about the world axes.
  glm::vec3 torque{0.0f};
  // Degrees.
  glm::vec2 rotationOffset{0.0f, 0.0f};
  engine::Ref<engine::Rigidbody> rbody;

  void Start() override;
  // The engine's bodies do not turn, so the spin is applied here.
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
