#pragma once
// Vector helpers and TRS transforms. Angles are in degrees. A TRS applies scale,
// then rotation, then translation.
#include <glm/fwd.hpp>
#include <glm/vec3.hpp>

#include "engine/math/Maths.h"

namespace engine {

// Unit vector, or zero for a zero (or vanishingly short) vector.
glm::vec3 Normalize(const glm::vec3& v);

// Unsigned angle in [0, 180]; 0 when either vector is zero.
float Angle(const glm::vec3& from, const glm::vec3& to);
// Angle of the rotation about `axis` that takes `from` toward `to`, in [-180, 180].
float SignedAngle(const glm::vec3& from, const glm::vec3& to, const glm::vec3& axis);

// `v` without its component along the plane normal (any length); v itself for a zero normal.
glm::vec3 ProjectOnPlane(const glm::vec3& v, const glm::vec3& planeNormal);
// Component of `v` along `onNormal`; zero for a zero normal.
glm::vec3 Project(const glm::vec3& v, const glm::vec3& onNormal);
// Mirror of `direction` off a surface with the unit normal `normal`.
glm::vec3 Reflect(const glm::vec3& direction, const glm::vec3& normal);

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);
glm::vec3 ClampMagnitude(const glm::vec3& v, float maxLength);
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec3 LerpUnclamped(const glm::vec3& a, const glm::vec3& b, float t);

// Vector form of the scalar SmoothDamp: maxSpeed limits the length of the step.
glm::vec3 SmoothDamp(const glm::vec3& current, const glm::vec3& target, glm::vec3* velocity,
                     float smoothTime, float deltaTime, float maxSpeed = kInfinity);

glm::vec3 TransformPoint(const glm::vec3& position, const glm::quat& rotation,
                         const glm::vec3& scale, const glm::vec3& point);
// A zero scale component maps that axis to zero rather than to infinity.
glm::vec3 InverseTransformPoint(const glm::vec3& position, const glm::quat& rotation,
                                const glm::vec3& scale, const glm::vec3& point);
// Directions ignore scale and keep their length.
glm::vec3 TransformDirection(const glm::quat& rotation, const glm::vec3& direction);
glm::vec3 InverseTransformDirection(const glm::quat& rotation, const glm::vec3& direction);
// Vectors (offsets) are scaled and rotated but not translated.
glm::vec3 TransformVector(const glm::quat& rotation, const glm::vec3& scale, const glm::vec3& v);
glm::vec3 InverseTransformVector(const glm::quat& rotation, const glm::vec3& scale,
                                 const glm::vec3& v);
// Surface normals take the inverse scale so they stay perpendicular to the scaled surface. The
// result is not normalised.
glm::vec3 TransformNormal(const glm::quat& rotation, const glm::vec3& scale,
                          const glm::vec3& normal);

}  // namespace engine
