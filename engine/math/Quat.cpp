#include "engine/math/Quat.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/math/Maths.h"
#include "engine/math/Vector.h"

namespace engine {
namespace {

constexpr glm::vec3 kRight(1.0f, 0.0f, 0.0f);
constexpr glm::vec3 kUp(0.0f, 1.0f, 0.0f);
constexpr glm::vec3 kForward(0.0f, 0.0f, 1.0f);
const glm::quat kIdentity(1.0f, 0.0f, 0.0f, 0.0f);

// Orthogonalised `hint`, or zero when it has (almost) no part perpendicular to forward.
glm::vec3 Orthogonalise(const glm::vec3& forward, const glm::vec3& hint) {
  glm::vec3 up = hint - forward * glm::dot(hint, forward);
  float up2 = glm::dot(up, up);
  float hint2 = glm::dot(hint, hint);
  // Below sin(angle) = 1e-3 too little of the hint is left to carry a direction.
  if (!(hint2 > 0.0f) || !(up2 > 1e-6f * hint2)) return glm::vec3(0.0f);
  up /= std::sqrt(up2);
  // A second pass removes what cancellation left along forward; that residue is so small that
  // the length stays 1 to float precision.
  return up - forward * glm::dot(up, forward);
}

double WrapDegrees(double deg) {
  deg = std::fmod(deg, 360.0);
  if (deg < 0.0) deg += 360.0;
  return deg;
}

float ToWrappedFloat(double deg) {
  auto f = static_cast<float>(WrapDegrees(deg));
  return f >= 360.0f ? 0.0f : f;
}

}  // namespace

glm::quat AngleAxis(float degrees, const glm::vec3& axis) {
  glm::vec3 a = Normalize(axis);
  if (a == glm::vec3(0.0f)) return kIdentity;
  return glm::angleAxis(degrees * kDeg2Rad, a);
}

glm::quat FromToRotation(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 a = Normalize(from);
  glm::vec3 b = Normalize(to);
  if (a == glm::vec3(0.0f) || b == glm::vec3(0.0f)) return kIdentity;
  float d = glm::dot(a, b);
  if (d >= 1.0f - 1e-7f) return kIdentity;
  if (d <= -1.0f + 1e-6f) {
    glm::vec3 axis = Normalize(glm::cross(a, kRight));
    if (glm::dot(axis, axis) < 0.5f) axis = Normalize(glm::cross(a, kUp));
    return glm::quat(0.0f, axis);
  }
  return glm::normalize(glm::quat(1.0f + d, glm::cross(a, b)));
}

glm::quat Euler(float x, float y, float z) {
  glm::quat qx = glm::angleAxis(x * kDeg2Rad, kRight);
  glm::quat qy = glm::angleAxis(y * kDeg2Rad, kUp);
  glm::quat qz = glm::angleAxis(z * kDeg2Rad, kForward);
  return qy * qx * qz;
}

glm::quat Euler(const glm::vec3& degrees) {
  return Euler(degrees.x, degrees.y, degrees.z);
}

glm::vec3 ToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz, so R*z = (cos x sin y, -sin x, cos x cos y) and the y row of R*x and R*y
  // is (sin z cos x, cos z cos x).
  glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(q)));
  const glm::dvec3& ax = m[0];
  const glm::dvec3& ay = m[1];
  const glm::dvec3& az = m[2];
  double cosX = std::sqrt(az.x * az.x + az.z * az.z);
  double x = std::atan2(-az.y, cosX);
  double y = 0.0;
  double z = 0.0;
  if (cosX > 1e-6) {
    y = std::atan2(az.x, az.z);
    z = std::atan2(ax.y, ay.y);
  } else {
    // Gimbal lock: only y -+ z is defined; put all of it in y.
    y = std::atan2(-ax.z, ax.x);
  }
  constexpr double kToDeg = 180.0 / 3.14159265358979323846;
  return {ToWrappedFloat(x * kToDeg), ToWrappedFloat(y * kToDeg), ToWrappedFloat(z * kToDeg)};
}

glm::vec3 OrthogonalUp(const glm::vec3& forward, const glm::vec3& upHint) {
  glm::vec3 up = Orthogonalise(forward, upHint);
  if (up != glm::vec3(0.0f)) return up;
  up = Orthogonalise(forward, kUp);
  if (up != glm::vec3(0.0f)) return up;
  return glm::normalize(FromToRotation(kForward, forward) * kUp);
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
  glm::vec3 f = Normalize(forward);
  if (f == glm::vec3(0.0f)) return kIdentity;
  glm::vec3 u = OrthogonalUp(f, up);
  glm::vec3 r = glm::cross(u, f);
  return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
  return SlerpUnclamped(a, b, Clamp01(t));
}

glm::quat SlerpUnclamped(const glm::quat& a, const glm::quat& b, float t) {
  return glm::normalize(glm::slerp(a, b, t));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle <= 0.0f || angle <= maxDegrees) return to;
  return SlerpUnclamped(from, to, maxDegrees / angle);
}

float Angle(const glm::quat& a, const glm::quat& b) {
  // Half-angle via atan2 of the relative rotation: precise for tiny and near-180 angles alike.
  glm::quat r = glm::conjugate(a) * b;
  float s = glm::length(glm::vec3(r.x, r.y, r.z));
  return 2.0f * std::atan2(s, std::fabs(r.w)) * kRad2Deg;
}

glm::quat Inverse(const glm::quat& q) {
  return glm::inverse(q);
}

}  // namespace engine
