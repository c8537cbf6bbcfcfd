/*
 * Launches a coin once in Start and turns it by hand each frame in Update. Start sets the body's
 * velocity and queues the shrink, whose completion deactivates the object.
 */
#include "game/ui/Coin.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"

namespace game {

void Coin::OnCloned(const engine::CloneMap& map) {
  map.Remap(rbody);
}

void Coin::Start() {
  if (!rbody) rbody = GetComponent<engine::Rigidbody>();
  const float angle = engine::Random::Shared().Range(rotationOffset.x, rotationOffset.y);
  // The turn must precede TransformDirection below, so that the random angle also swings the
  // direction of flight.
  transform().Rotate({0.0f, 1.0f, 0.0f}, angle, engine::Space::Self);
  if (engine::Rigidbody* body = rbody.get()) body->velocity = transform().TransformDirection(force);
  engine::GameObject* object = &gameObject();
  engine::Ref<engine::GameObject> ref(object);
  // The callback holds a Ref and tests it, since the object may be destroyed before the tween
  // ends.
  engine::Tweens::Scale(transform(), 0.0f, scaleDuration).SetDelay(scaleDelay).OnComplete([ref] {
    if (ref) ref->SetActive(false);
  });
}

void Coin::Update() {
  const float speed = glm::length(torque);
  // A zero torque has no axis, and dividing by its length below would fail. Otherwise the length
  // is the speed: (0, 6, 0) over 0.02 s turns 0.12 radians about y.
  if (speed <= 0.0f) return;
  const glm::quat spin = glm::angleAxis(speed * engine::Time::deltaTime(), torque / speed);
  transform().SetRotation(spin * transform().rotation());
}

}  // namespace game
