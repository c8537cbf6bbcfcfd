/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space.
 * The pixel rect gives the aspect, the aspect goes into the lens, and the matrices, world
 * conversions and rays all take their projection from that lens, so odd field values are corrected
 * in one place. Screen conversions are built on the viewport ones. Nothing is cached: a change to
 * a public field or to the transform shows in the next call.
 */
#include "engine/camera/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/camera/RenderTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {
namespace {

// Built on first use, so it does not depend on the order in which static objects are initialised.
// The pointers do not own their cameras, so each camera has to take itself out before it dies.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// Moves a divisor away from zero but keeps its sign, so points just behind the camera stay behind
// it. Exactly zero counts as positive.
float SafeDivisor(float v) {
  if (std::abs(v) >= 1e-20f) return v;
  return v < 0.0f ? -1e-20f : 1e-20f;
}

}  // namespace

// The copy is not put in the enabled list; it joins when its own OnEnable runs. Both cameras share
// one target texture. A new field has to be added here by hand or clones will lose it.
Camera::Camera(const Camera& o)
    : Component(o),
      fieldOfView(o.fieldOfView),
      orthographic(o.orthographic),
      orthographicSize(o.orthographicSize),
      nearClipPlane(o.nearClipPlane),
      farClipPlane(o.farClipPlane),
      rect(o.rect),
      backgroundColor(o.backgroundColor),
      clearFlags(o.clearFlags),
      depth(o.depth),
      cullingMask(o.cullingMask),
      targetTexture(o.targetTexture),
      aspectOverride_(o.aspectOverride_) {}

// Covers a camera destroyed without OnDisable, which would leave a dangling pointer in the list.
// Removing an absent camera does nothing.
Camera::~Camera() {
  auto& list = EnabledCameras();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
  const auto& list = EnabledCameras();
  for (Camera* c : list)
    if (c->gameObject().CompareTag("MainCamera")) return c;
  return list.empty() ? nullptr : list.front();
}

// A view of the live list, not a copy: enabling or disabling a camera can invalidate it, so don't
// do that while iterating.
std::span<Camera* const> Camera::allCameras() {
  return EnabledCameras();
}

void Camera::OnEnable() {
  auto& list = EnabledCameras();
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void Camera::OnDisable() {
  auto& list = EnabledCameras();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// --- viewport and aspect ---------------------------------------------------------------------

glm::vec4 Camera::pixelRect() const {
  float w = static_cast<float>(targetTexture ? targetTexture->width : Screen::width());
  float h = static_cast<float>(targetTexture ? targetTexture->height : Screen::height());
  // Clamps the edges rather than the size, so a rect partly off the target is cut: x -0.25 with
  // width 0.5 leaves 0 to 0.25, or 200 pixels of 800.
  float x0 = std::clamp(rect.x, 0.0f, 1.0f), x1 = std::clamp(rect.x + rect.z, 0.0f, 1.0f);
  float y0 = std::clamp(rect.y, 0.0f, 1.0f), y1 = std::clamp(rect.y + rect.w, 0.0f, 1.0f);
  return {x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h};
}

int Camera::pixelWidth() const {
  return static_cast<int>(std::lround(pixelRect().z));
}
int Camera::pixelHeight() const {
  return static_cast<int>(std::lround(pixelRect().w));
}

float Camera::aspect() const {
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  glm::vec4 r = pixelRect();
  return r.w > 0.0f && r.z > 0.0f ? r.z / r.w : 1.0f;
}

// Zero, negative and non-finite values clear the override, just as ResetAspect does.
void Camera::SetAspect(float a) {
  aspectOverride_ = std::isfinite(a) && a > 0.0f ? a : 0.0f;
}
void Camera::ResetAspect() {
  aspectOverride_ = 0.0f;
}

Camera::Lens Camera::lens() const {
  Lens l;
  l.ortho = orthographic;
  float fov = std::isfinite(fieldOfView) ? std::clamp(fieldOfView, 1e-3f, 179.0f) : 60.0f;
  l.tanHalfFov = std::tan(glm::radians(fov) * 0.5f);
  l.size = std::isfinite(orthographicSize) && std::abs(orthographicSize) > 1e-6f
               ? std::abs(orthographicSize)
               : 1e-6f;
  l.aspect = aspect();
  l.nearPlane = std::isfinite(nearClipPlane) ? nearClipPlane : 0.3f;
  // Perspective needs a near plane in front of the camera; an orthographic one may lie at or
  // behind it.
  if (!l.ortho) l.nearPlane = std::max(l.nearPlane, 1e-4f);
  l.farPlane = std::isfinite(farClipPlane) ? farClipPlane : 1000.0f;
  // Near 5 with far 2 gives a far plane of 5.001, which avoids an inverted or empty depth range.
  l.farPlane = std::max(l.farPlane, l.nearPlane + 1e-3f);
  return l;
}

// --- matrices ----------------------------------------------------------------------------------

glm::mat4 Camera::viewMatrix() const {
  const Transform& t = transform();
  glm::mat4 pose = glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Applied right to left: first into the camera's axes, then the z flip, so a point 10 units
  // ahead ends at z = -10.
  return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(pose);
}

glm::mat4 Camera::projectionMatrix() const {
  Lens l = lens();
  if (l.ortho) {
    float h = l.size, w = l.size * l.aspect;
    return glm::orthoRH_NO(-w, w, -h, h, l.nearPlane, l.farPlane);
  }
  // Turns the tangent back into a full angle, so the matrix uses the same limited field of view as
  // the conversions.
  return glm::perspectiveRH_NO(2.0f * std::atan(l.tanHalfFov), l.aspect, l.nearPlane, l.farPlane);
}

glm::mat4 Camera::viewProjection() const {
  return projectionMatrix() * viewMatrix();
}

// --- conversions -------------------------------------------------------------------------------
// Done in the camera's own axes rather than through the matrices: exact, and no 4x4 inverse.

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
  const Transform& t = transform();
  glm::vec3 local = glm::inverse(t.rotation()) * (world - t.position());
  Lens l = lens();
  // Half the view's height at the point's depth: with a 90 degree field of view and z = 10 it is
  // 10, so local.y = 5 maps to 0.75. Behind the camera it is negative and mirrors x and y.
  float halfH = l.ortho ? l.size : SafeDivisor(local.z) * l.tanHalfFov;
  float halfW = halfH * l.aspect;
  return {0.5f + 0.5f * local.x / halfW, 0.5f + 0.5f * local.y / halfH, local.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
  Lens l = lens();
  // In perspective a depth of 0 collapses the whole viewport onto the camera's position, so
  // callers must supply a real depth in z.
  float halfH = l.ortho ? l.size : viewport.z * l.tanHalfFov;
  float halfW = halfH * l.aspect;
  glm::vec3 local{(viewport.x * 2.0f - 1.0f) * halfW, (viewport.y * 2.0f - 1.0f) * halfH,
                  viewport.z};
  const Transform& t = transform();
  return t.position() + t.rotation() * local;
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
  glm::vec4 r = pixelRect();
  return {(screen.x - r.x) / SafeDivisor(r.z), (screen.y - r.y) / SafeDivisor(r.w), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
  glm::vec4 r = pixelRect();
  return {r.x + viewport.x * r.z, r.y + viewport.y * r.w, viewport.z};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
  Lens l = lens();
  const Transform& t = transform();
  glm::quat rot = t.rotation();
  Ray ray;
  ray.origin = ViewportToWorldPoint(glm::vec3(viewport, l.nearPlane));
  if (l.ortho) {
    ray.direction = rot * glm::vec3(0.0f, 0.0f, 1.0f);
  } else {
    // The point at depth 1 under this viewport position, taken as an offset from the camera;
    // normalising makes the depth chosen irrelevant.
    glm::vec3 local{(viewport.x * 2.0f - 1.0f) * l.tanHalfFov * l.aspect,
                    (viewport.y * 2.0f - 1.0f) * l.tanHalfFov, 1.0f};
    ray.direction = glm::normalize(rot * local);
  }
  return ray;
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
  return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))));
}

bool Camera::IsInView(const glm::vec3& world) const {
  glm::vec3 v = WorldToViewportPoint(world);
  // The z test is needed because a point straight behind the camera also projects to (0.5, 0.5).
  return v.z > 0.0f && v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

}  // namespace engine
