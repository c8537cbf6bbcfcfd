/*
 * On waking, subscribes to the event hub, matches the overlay texture to the main camera's aspect
 * and installs two view queries in the shared puzzle seams; on destruction it withdraws them if
 * they are still its own. The remaining code is geometry: viewport and frustum tests, and the
 * distance at which a box fills the view, from which SetTargetBound places this object. Without a
 * main camera the view tests answer false and the fit distance is 0.
 */
#include "game/puzzle/CameraController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/GeometryUtility.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTexture.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/puzzle/PuzzleSeams.h"

namespace game {
namespace {

// Halves go to the even neighbour, as the render-texture width rule asks.
int RoundHalfEven(float v) {
  // Relies on the default floating-point rounding mode: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int>(std::nearbyint(v));
}

// The controller whose answers the seams give; a newer one takes over.
struct SeamOwner {
  const CameraController* owner = nullptr;
};

// Returned by reference into the current game context's slot, so that Awake can claim ownership
// and OnDestroy can clear it through the same call.
const CameraController*& SeamOwnerOfRun() {
  return GameContext::Current().Slot<SeamOwner>().owner;
}

}  // namespace

void CameraController::Awake() {
  if (EventHub* hub = EventHub::Instance()) {
    // Its level-loaded listener has nothing to do; the framing is navigation's.
    Own(hub->OnLevelLoaded.AddListener([](Level*) {}, EventHub::kCameraPriority, this));
    Own(hub->OnLevelCompleted.AddListener([this](Level*) { OnLevelCompleted(); }, 0, this));
    Own(hub->OnPaintingCompleted.AddListener([this](PaintingObject*) { OnPaintingCompleted(); }, 0,
                                             this));
  }
  if (overlayRenderTexture && mainCamera) {
    const int height = overlayRenderTexture->height;
    // The height stays and only the width follows the aspect: a height of 100 at aspect 0.5 gives
    // a width of 50.
    overlayRenderTexture->Resize(RoundHalfEven(static_cast<float>(height) * mainCamera->aspect()),
                                 height);
  }
  // The worms ask the camera through the puzzle's seams.
  PuzzleSeams& seams = PuzzleSeams::Get();
  // The seam functions can outlive this object, so they hold a reference that is checked on each
  // call instead of a bare this pointer.
  engine::Ref<CameraController> self(this);
  seams.isPointInView = [self](const glm::vec3& p) {
    CameraController* c = self.get();
    return c && c->IsPointInView(p);
  };
  seams.mainCameraZ = [self] {
    CameraController* c = self.get();
    return (c && c->mainCamera) ? c->mainCamera->transform().position().z : 0.0f;
  };
  SeamOwnerOfRun() = this;
}

void CameraController::OnDestroy() {
  // When a newer controller has already replaced the seam functions, destroying the older one must
  // leave them in place.
  if (SeamOwnerOfRun() != this) return;
  SeamOwnerOfRun() = nullptr;
  PuzzleSeams& seams = PuzzleSeams::Get();
  seams.isPointInView = nullptr;
  seams.mainCameraZ = nullptr;
}

void CameraController::OnLevelCompleted() {
  if (engine::ParticleSystem* p = confetti.get()) p->Play();
}

void CameraController::OnPaintingCompleted() {
  if (engine::ParticleSystem* p = uiConfetti.get()) p->Play();
}

bool CameraController::IsPointInView(const glm::vec3& world) {
  engine::Camera* camera = mainCamera.get();
  if (!camera) return false;
  // Kept in a member for LastViewportPos, which therefore also reports points that fail the test
  // below; points exactly on the edge pass it.
  viewportPos_ = camera->WorldToViewportPoint(world);
  return viewportPos_.x >= 0.0f && viewportPos_.x <= 1.0f && viewportPos_.y >= 0.0f &&
         viewportPos_.y <= 1.0f;
}

bool CameraController::IsBoundInView(const engine::Bounds& box) {
  engine::Camera* camera = mainCamera.get();
  if (!camera) return false;
  cameraFrustumPlanes_ = engine::GeometryUtility::CalculateFrustumPlanes(*camera);
  return engine::GeometryUtility::TestPlanesAABB(cameraFrustumPlanes_, box);
}

float CameraController::GetDistanceToCameraPlane(const glm::vec3& world) const {
  const glm::vec3 forward = transform().forward();
  const float length = glm::length(forward);
  // A forward axis of almost no length cannot be normalised, so the answer is 0. Otherwise the
  // result is signed: a point behind this object gives a negative depth.
  if (length < 1e-5f) return 0.0f;
  return glm::dot(world - transform().position(), forward / length);
}

void CameraController::ShowLeagueConfetti() {
  if (engine::Camera* c = overlayCamera.get()) c->gameObject().SetActive(true);
}

void CameraController::HideLeagueConfetti() {
  if (engine::Camera* c = overlayCamera.get()) c->gameObject().SetActive(false);
}

float CameraController::GetFitDistance(const engine::Camera& camera, const engine::Bounds& box,
                                       const glm::vec2& offset, float fill) {
  // Written as a negated range test so that NaN, which fails every comparison, also becomes 1.
  if (!(fill > 0.0f && fill <= 1.0f)) fill = 1.0f;
  const float halfV = glm::radians(camera.fieldOfView) * 0.5f;
  // The tangents are the half-height and half-width seen at distance 1. With a 90 degree field of
  // view, fill 1 and aspect 0.5 they are 1 and 0.5, so half-sizes of 5 high and 4 wide need
  // distances 5 and 8, and 8 is returned. A tangent that is not positive gives 0 instead of a
  // division by zero.
  const float tanV = std::tan(halfV) * fill;
  const float tanH = tanV * camera.aspect();
  const glm::vec3 half = box.extents();
  const float byHeight = tanV > 0.0f ? (half.y + offset.y) / tanV : 0.0f;
  const float byWidth = tanH > 0.0f ? (half.x + offset.x) / tanH : 0.0f;
  return std::max(byHeight, byWidth);
}

float CameraController::FitBoundsInCameraView(const engine::Bounds& box,
                                              const glm::vec2& offset) const {
  engine::Camera* camera = mainCamera.get();
  return camera ? GetFitDistance(*camera, box, offset) : 0.0f;
}

void CameraController::SetTargetBound(engine::Bounds box, const glm::vec3& centerOffset,
                                      const glm::vec2& fitOffset) {
  box.SetCenter(box.center() + centerOffset);
  const glm::vec3 half = box.extents();
  // The fit distance counts from the box's near face, so the largest half-size is added to reach
  // that face from the centre. With half-sizes 4, 5 and 1 and a fit of 8, this object ends 13
  // behind the centre along its own forward axis; its rotation is unchanged.
  const float m = std::max({half.x, half.y, half.z});
  transform().SetPosition(box.center() -
                          transform().forward() * (m + FitBoundsInCameraView(box, fitOffset)));
}

}  // namespace game
