#pragma once
// Rotation helpers over glm::quat. Conventions: left-handed world (+x right, +y up, +z forward),
// `q * v` rotates v, angles in degrees. Euler angles apply z, then x, then y: q = qy * qx * qz.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

// Zero axis gives identity.
glm::quat AngleAxis(float degrees, const glm::vec3& axis);

// Shortest rotation taking the direction `from` to `to`. For opposite vectors it turns 180
// degrees about cross(from, +x), or cross(from, +y) when from lies along x. Zero input: identity.
glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to);

glm::quat Euler(float x, float y, float z);
glm::quat Euler(const glm::vec3& degrees);
// Euler angles of q, each in [0, 360). At +-90 degrees of pitch z is reported as 0.
glm::vec3 ToEuler(const glm::quat& q);

// Unit up perpendicular to the unit `forward`: `upHint` orthogonalised, else +y orthogonalised,
// else FromToRotation(+z, forward) * +y. Always finite.
glm::vec3 OrthogonalUp(const glm::vec3& forward, const glm::vec3& upHint);

// Rotation taking +z to forward and +y to the orthogonalised up (right = cross(up, forward)).
// Zero forward gives identity; an up parallel to forward is replaced as in OrthogonalUp.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));

// Shortest-path spherical interpolation; the result is normalised.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t);
// Turns `from` toward `to` by at most maxDegrees.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

// Angle in [0, 180] of the rotation between two unit quaternions.
float Angle(const glm::quat& a, const glm::quat& b);
glm::quat Inverse(const glm::quat& q);

}  // namespace engine
