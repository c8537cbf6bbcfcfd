/*
 * Moves two pupils about inside a flat disc at a fixed height. Start reads that height before the
 * first targets are picked; Update counts a timer down, picks new targets when it runs out and
 * moves each pupil part of the way.
 */
#include "game/puzzle/EyeAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/util/Random.h"

namespace game {

void EyeAnimator::OnCloned(const engine::CloneMap& map) {
  map.Remap(eye0);
  map.Remap(eye1);
}

void EyeAnimator::Start() {
  if (engine::GameObject* e = eye0.get()) baseY = e->transform().localPosition().y;
  SetNewLookPos();
}

void EyeAnimator::SetNewLookPos() {
  engine::Random& random = engine::Random::Shared();
  const glm::vec3 v = random.OnUnitSphere();
  lookPos0 = glm::vec3(v.x * maxRadius, baseY, v.z * maxRadius);
  lookPos1 = lookPos0;
  if (random.Value() < oppositeChance) lookPos1.x = -lookPos1.x;
  timer = random.Range(changeInterval.x, changeInterval.y);
}

void EyeAnimator::Update() {
  const float dt = engine::Time::deltaTime();
  timer -= dt;
  if (timer <= 0.0f) SetNewLookPos();
  // At speed 5 a frame of 0.02 s covers 0.1 of the remaining way; the clamp keeps frames over 0.2
  // s from overshooting.
  const float t = engine::Clamp01(lookSpeed * dt);
  if (engine::GameObject* e = eye0.get()) {
    engine::Transform& tf = e->transform();
    tf.SetLocalPosition(tf.localPosition() + (lookPos0 - tf.localPosition()) * t);
  }
  if (engine::GameObject* e = eye1.get()) {
    engine::Transform& tf = e->transform();
    tf.SetLocalPosition(tf.localPosition() + (lookPos1 - tf.localPosition()) * t);
  }
}

}  // namespace game
