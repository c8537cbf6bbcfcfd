/*
 * Sways a head by easing its local rotation towards a random look that is replaced whenever a
 * timer runs out. Start places the object near the worm's last point and picks the first look;
 * from then on Update counts down, picks the next look when due and turns a little each frame.
 */
#include "game/puzzle/RotateAnimator.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Maths.h"
#include "engine/math/Quat.h"
#include "engine/util/Random.h"
#include "game/puzzle/Worm.h"

namespace game {

// Turns by whole circles, so 270 becomes -90 and -190 becomes 170; exactly 180 and -180 are left
// as they are.
float RotateAnimator::NormalizeAngle(float angle) {
  while (angle > 180.0f) angle -= 360.0f;
  while (angle < -180.0f) angle += 360.0f;
  return angle;
}

float RotateAnimator::ClampAngle(float angle, float min, float max) {
  return engine::Clamp(NormalizeAngle(angle), min, max);
}

void RotateAnimator::OnCloned(const engine::CloneMap& map) {
  map.Remap(worm);
}

void RotateAnimator::Start() {
  baseY = engine::ToEuler(transform().localRotation()).y;
  if (Worm* w = worm.get()) {
    const auto& points = w->Points();
    const int last = w->PointCount() - 1;
    // The point count and the list are checked against each other, so an empty or shorter list
    // skips the placement.
    if (last >= 0 && last < static_cast<int>(points.size())) {
      const glm::vec3 tip =
          w->transform().TransformPoint(points[static_cast<size_t>(last)].position);
      // Half a unit back from the last point, against the head's direction.
      transform().SetPosition(tip - w->HeadDirectionWorld() * 0.5f);
    }
    w->RebuildSpline();
  }
  SetNewLookPos();
}

void RotateAnimator::SetNewLookPos() {
  engine::Random& random = engine::Random::Shared();
  const glm::vec3 v = random.OnUnitSphere();
  float x = v.x * maxRadius;
  if (random.Value() < oppositeChance) x = -x;
  const float z = v.z * maxRadius;
  glm::vec3 d(x, 0.0f, z);
  const float len = glm::length(d);
  // A near-zero vector becomes plain zero, which avoids dividing by a tiny length.
  d = len < 0.00001f ? glm::vec3(0.0f) : d / len;
  const glm::vec3 euler = engine::ToEuler(engine::LookRotation(d, glm::vec3(0.0f, 1.0f, 0.0f)));
  // The limits are drawn anew each time, the lower from -20 up to 0 and the upper from 0 to 20, so
  // straight ahead always stays allowed. A direction of 135 degrees with an upper limit of 12
  // gives a yaw of 12.
  const float yaw =
      ClampAngle(euler.y, static_cast<float>(random.Range(-20, 0)), random.Range(0.0f, 20.0f));
  const float roll =
      ClampAngle(euler.z, static_cast<float>(random.Range(-10, 0)), random.Range(0.0f, 10.0f));
  lookPos = engine::Euler(0.0f, yaw, roll);
  timer = random.Range(changeInterval.x, changeInterval.y);
}

void RotateAnimator::Update() {
  const float dt = engine::Time::deltaTime();
  timer -= dt;
  if (timer <= 0.0f) SetNewLookPos();
  // At a speed of 5 and a frame of 0.02 s, a tenth of the remaining turn is made; the clamp stops
  // a long frame from overshooting.
  const float t = engine::Clamp01(lookSpeed * dt);
  const glm::quat from = transform().localRotation();
  glm::quat to = lookPos;
  // A quaternion and its negative are the same rotation; flipping the sign makes the blend take
  // the shorter way round.
  if (glm::dot(from, to) < 0.0f) to = -to;
  // Blending componentwise shortens the quaternion, so it is brought back to unit length.
  transform().SetLocalRotation(glm::normalize(from * (1.0f - t) + to * t));
}

}  // namespace game
