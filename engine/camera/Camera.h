#pragma once
// A camera on its object: a perspective or orthographic projection from the object's world
// position and rotation (scale is ignored).
//
// Spaces. The world is left-handed (+x right, +y up, +z forward) and a camera looks along its +z.
// Screen points are pixels of the screen (or of the target texture) from the bottom-left corner,
// y up. Viewport points are the camera's pixel rect normalised to 0..1. In both, z is the
// distance in front of the camera along its forward axis.
//
// Matrices are for the renderer, in OpenGL conventions: viewMatrix() is right-handed with the
// camera looking down -z (scale(1, 1, -1) * inverse of the camera's rotation-translation), and
// projectionMatrix() maps to GL clip space with depth -1..1. The z flip mirrors the winding of
// triangles: ones wound clockwise in the world appear counter-clockwise to GL.
#include <cstdint>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>

#include "engine/camera/CameraClearFlags.h"
#include "engine/camera/Ray.h"
#include "engine/core/Component.h"

namespace engine {

struct RenderTarget;

class Camera final : public Component {
 public:
  Camera() = default;
  Camera(const Camera& o);
  ~Camera() override;

  // The first enabled camera tagged "MainCamera", else the first enabled camera, else null.
  static Camera* main();
  // Enabled cameras in the order they were enabled.
  static std::span<Camera* const> allCameras();

  float fieldOfView = 60.0f;  // vertical, degrees (perspective)
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half the view's height in world units (orthographic)
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  glm::vec4 rect{0.0f, 0.0f, 1.0f, 1.0f};  // normalised viewport: x, y, width, height
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  float depth = 0.0f;  // cameras draw in ascending depth
  uint32_t cullingMask = 0xffffffffu;
  std::shared_ptr<RenderTarget> targetTexture;  // null: the screen

  // Width over height of the pixel rect, unless set explicitly.
  float aspect() const;
  void SetAspect(float aspect);
  void ResetAspect();

  // x, y, width, height in pixels of the screen or the target texture.
  glm::vec4 pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;

  glm::mat4 viewMatrix() const;
  glm::mat4 projectionMatrix() const;
  glm::mat4 viewProjection() const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;
  // From the near plane through the point: diverging for perspective, along forward for
  // orthographic.
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  // In front of the camera and within its viewport (near and far planes not considered).
  bool IsInView(const glm::vec3& world) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  // The projection parameters made safe to use (a zero field of view, near >= far...).
  struct Lens {
    bool ortho;
    float tanHalfFov;
    float size;
    float aspect;
    float nearPlane;
    float farPlane;
  };
  Lens lens() const;

  float aspectOverride_ = 0.0f;  // > 0 when set explicitly
};

}  // namespace engine
