/*
 * Stateless vector arithmetic: directions and angles, projections, stepping or easing toward a
 * target, and moves between local and world space. Vectors too short to have a direction and zero
 * scale components are caught before the division, so they give a defined result instead of NaN or
 * infinity. The angle functions rest on Normalize, and the inverse transforms undo the forward
 * steps in reverse order. SmoothDamp alone carries something from call to call, through the
 * caller's velocity.
 */
#include "engine/math/Vector.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {
namespace {

// Below this squared length a vector has no usable direction.
constexpr float kTinySquared = 1e-30f;

// Just an exact zero is caught: 0.5 gives 2, while 0 gives 0.
float SafeInverse(float s) {
  return s != 0.0f ? 1.0f / s : 0.0f;
}

glm::vec3 SafeInverse(const glm::vec3& s) {
  return {SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)};
}

}  // namespace

glm::vec3 Normalize(const glm::vec3& v) {
  float len2 = glm::dot(v, v);
  // The negated comparison also catches a NaN length, which `len2 <= kTinySquared` would let
  // through.
  if (!(len2 > kTinySquared)) return glm::vec3(0.0f);
  return v / std::sqrt(len2);
}

float Angle(const glm::vec3& from, const glm::vec3& to) {
  // atan2 keeps precision near 0 and 180 degrees, where acos of a dot product does not.
  glm::vec3 a = Normalize(from);
  glm::vec3 b = Normalize(to);
  // Normalize returns exact zeros for an unusable vector, so comparing with == is enough.
  if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return 0.0f;
  return std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)) * kRad2Deg;
}

float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis) {
  float angle = Angle(from, to);
  // From +x to +y the cross product is +z: about +z the angle is 90, about -z it is -90. A zero
  // dot product, as for opposite vectors, leaves it positive.
  return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal) {
  float n2 = glm::dot(planeNormal, planeNormal);
  if (!(n2 > kTinySquared)) return v;
  // Dividing by the squared length spares normalising the normal: v (3,4,0) and normal (0,2,0)
  // give 8 / 4 = 2, so (0,4,0) comes off and (3,0,0) remains.
  return v - planeNormal * (glm::dot(v, planeNormal) / n2);
}

glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal) {
  float n2 = glm::dot(onNormal, onNormal);
  if (!(n2 > kTinySquared)) return glm::vec3(0.0f);
  return onNormal * (glm::dot(v, onNormal) / n2);
}

glm::vec3 Reflect(const glm::vec3& direction, const glm::vec3& normal) {
  // For (1,-1,0) and normal (0,1,0) the dot product is -1, so twice the normal is added: (1,1,0).
  return direction - 2.0f * glm::dot(direction, normal) * normal;
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
  glm::vec3 diff = target - current;
  float dist = glm::length(diff);
  // Returning the target itself, not a computed point, lets repeated calls arrive exactly. The
  // zero test guards the division when maxDelta is negative.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + diff * (maxDelta / dist);
}

glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength) {
  float len2 = glm::dot(v, v);
  // An infinite limit and a zero vector both return here, so the division below never sees a zero
  // length.
  if (len2 <= maxLength * maxLength) return v;
  return v * (std::max(maxLength, 0.0f) / std::sqrt(len2));
}

glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
  return LerpUnclamped(a, b, Clamp01(t));
}

glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * t;
}

// A damped spring stepped once per call. The caller must keep *velocity between calls; with a null
// pointer each call starts from rest.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3* velocity,
                     float smoothTime, float deltaTime, float maxSpeed) {
  if (!(deltaTime > 0.0f)) return current;
  glm::vec3 v = velocity ? *velocity : glm::vec3(0.0f);
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * deltaTime;
  // Approximates exp(-x) and stays stable for long steps: x = 1 gives 1 / 2.715 = 0.368.
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  glm::vec3 originalTarget = target;
  // The spring pulls over a limited distance: from 0 to 100 with maxSpeed 10 and smoothTime 1,
  // change is -10 and nearTarget 10.
  glm::vec3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
  glm::vec3 nearTarget = current - change;

  glm::vec3 temp = (v + omega * change) * deltaTime;
  v = (v - omega * temp) * decay;
  glm::vec3 output = nearTarget + (change + temp) * decay;

  // A positive dot product means the step went past the real target; it stops there at rest rather
  // than swinging back.
  if (glm::dot(originalTarget - current, output - originalTarget) > 0.0f) {
    output = originalTarget;
    v = glm::vec3(0.0f);
  }
  if (velocity) *velocity = v;
  return output;
}

glm::vec3 TransformPoint(const glm::vec3& position, const glm::quat& rotation,
                         const glm::vec3& scale, const glm::vec3& point) {
  return position + rotation * (scale * point);
}

glm::vec3 InverseTransformPoint(const glm::vec3& position, const glm::quat& rotation,
                                const glm::vec3& scale, const glm::vec3& point) {
  // With position (10,0,0), no rotation and scale 2, world (12,0,0) becomes (2,0,0), then (1,0,0).
  return SafeInverse(scale) * (glm::inverse(rotation) * (point - position));
}

glm::vec3 TransformDirection(const glm::quat& rotation, const glm::vec3& direction) {
  return rotation * direction;
}

glm::vec3 InverseTransformDirection(const glm::quat& rotation, const glm::vec3& direction) {
  return glm::inverse(rotation) * direction;
}

glm::vec3 TransformVector(const glm::quat& rotation, const glm::vec3& scale, const glm::vec3& v) {
  return rotation * (scale * v);
}

glm::vec3 InverseTransformVector(const glm::quat& rotation, const glm::vec3& scale,
                                 const glm::vec3& v) {
  return SafeInverse(scale) * (glm::inverse(rotation) * v);
}

// Scale (2,1,1) turns the normal (1,1,0) into (0.5,1,0), still perpendicular to the surface
// direction (1,-1,0), which becomes (2,-1,0).
glm::vec3 TransformNormal(const glm::quat& rotation, const glm::vec3& scale,
                          const glm::vec3& normal) {
  return rotation * (SafeInverse(scale) * normal);
}

}  // namespace engine
