#pragma once
// Owner of the puzzle's cameras: the main camera that looks at the level and
// the overlay camera that draws the league confetti into a texture. Offers
// the view tests the worms and pickers use, plays the confetti when a level
// or a painting is completed, and answers the level's camera questions.
#include <array>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Plane.h"
#include "game/core/Singleton.h"

namespace engine {
class Camera;
class ParticleSystem;
class RenderTexture;
}  // namespace engine

namespace game {

class CameraController : public Singleton<CameraController> {
 public:
  // Scene data.
  engine::Ref<engine::Camera> mainCamera;
  engine::Ref<engine::Camera> overlayCamera;
  std::shared_ptr<engine::RenderTexture> overlayRenderTexture;
  engine::Ref<engine::ParticleSystem> confetti;
  engine::Ref<engine::ParticleSystem> uiConfetti;

  engine::Camera* MainCamera() const { return mainCamera.get(); }
  engine::Camera* OverlayCamera() const { return overlayCamera.get(); }

  void Awake() override;
  void OnDestroy() override;

  // Viewport x and y in 0..1; depth is not tested, so a point behind the
  // camera can count as in view.
  bool IsPointInView(const glm::vec3& world);
  bool IsBoundInView(const engine::Bounds& box);
  // Depth of the point in front of this object along its forward axis.
  float GetDistanceToCameraPlane(const glm::vec3& world) const;
  void ShowLeagueConfetti();
  void HideLeagueConfetti();
  // Places this object so that the box fits the main camera's view.
  void SetTargetBound(engine::Bounds box, const glm::vec3& centerOffset,
                      const glm::vec2& fitOffset);

  // Distance in front of the box's near face at which its face, its
  // half-sizes grown by `offset`, fills `fill` of the view of `camera` (1:
  // all of it; out of (0, 1] counts as 1): the larger of the vertical and the
  // horizontal fits.
  static float GetFitDistance(const engine::Camera& camera, const engine::Bounds& box,
                              const glm::vec2& offset, float fill = 1.0f);
  float FitBoundsInCameraView(const engine::Bounds& box, const glm::vec2& offset) const;

  const glm::vec3& LastViewportPos() const { return viewportPos_; }

 private:
  void OnLevelCompleted();
  void OnPaintingCompleted();

  glm::vec3 viewportPos_{0.0f};
  engine::Plane cameraPlane_;
  std::array<engine::Plane, 6> cameraFrustumPlanes_{};
};

}  // namespace game
