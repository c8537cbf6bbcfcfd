/*
 * Frames the level when it loads, then turns zoom, pan and hint glides into camera movement. Depth
 * is kept as currentDistance_, counted from the level's near face minZ_ towards lower z. Zoom and
 * pan change a target and raise isUpdated_; LateUpdate eases the camera there, while MoveTo uses a
 * tween and holds the easing off. The limits come from the level's box, so a level must be loaded
 * before input means much, and they are measured again as worms leave or bump. The pivot methods
 * move the level's root with its pivot detached.
 */
#include "game/puzzle/NavigationController.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/Tweens.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameContext.h"
#include "game/core/GameManager.h"
#include "game/puzzle/CameraController.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/PuzzleSeams.h"
#include "game/puzzle/Worm.h"

namespace game {
namespace {

struct SeamOwner {
  const NavigationController* owner = nullptr;
};

// Returns a reference into the current context's slot, so callers assign the owner through it.
const NavigationController*& SeamOwnerOfRun() {
  return GameContext::Current().Slot<SeamOwner>().owner;
}

// Safe when the limits cross (lo > hi gives hi), as they can before a level
// has been framed.
float ClampTo(float v, float lo, float hi) {
  return std::min(std::max(v, lo), hi);
}

float Clamp01(float v) {
  return ClampTo(v, 0.0f, 1.0f);
}

// tan of half the vertical and the horizontal field of view.
glm::vec2 HalfFovTangents(const engine::Camera& camera) {
  // The result is half the visible size at distance 1. With a 90 degree field and an aspect of 0.5
  // it is (0.5, 1): from 10 units away the view reaches 5 to each side and 10 up and down.
  const float tanV = std::tan(glm::radians(camera.fieldOfView) * 0.5f);
  return {tanV * camera.aspect(), tanV};
}

}  // namespace

engine::Transform* NavigationController::CameraTf() const {
  engine::Camera* camera = camera_.get();
  return camera ? &camera->transform() : nullptr;
}

void NavigationController::Awake() {
  if (CameraController* cameras = CameraController::Instance()) camera_ = cameras->MainCamera();
  if (!camera_) camera_ = engine::Camera::main();
  snakeLayerMask_ = Worm::COLLIDER_MASK;
  if (EventHub* hub = EventHub::Instance()) {
    Own(hub->OnLevelLoaded.AddListener([this](Level* level) { OnLevelLoaded(level); }, 0, this));
    Own(hub->OnWormReleased.AddListener([this](Worm*) { OnWormsChanged(); }, 0, this));
    Own(hub->OnWormBumped.AddListener([this](Worm*) { OnWormsChanged(); }, 0, this));
  }
  // The hint glides the camera through the puzzle's seam.
  engine::Ref<NavigationController> self(this);
  PuzzleSeams::Get().moveCameraTo = [self](const glm::vec3& position, float duration,
                                           engine::Ease ease) {
    if (NavigationController* n = self.get()) n->MoveTo(position, duration, ease);
  };
  SeamOwnerOfRun() = this;
}

void NavigationController::OnDestroy() {
  // A newer controller may have put its own closure in the seam already; an older one destroyed
  // after that must leave it in place.
  if (SeamOwnerOfRun() != this) return;
  SeamOwnerOfRun() = nullptr;
  PuzzleSeams::Get().moveCameraTo = nullptr;
}

// The misclick test's control group may move the camera in the playing state alone. Everyone else
// may do so until the level is out of moves, and also while there is no level.
bool NavigationController::CanUpdate() const {
  if (ABTestManager::MisclickTest.IsControlGroup()) return GameManager::IsInPlayingState();
  Level* level = currentLevel_.get();
  return !level || !level->IsOutOfMoves();
}

float NavigationController::FitDistance(const engine::Bounds& box) const {
  engine::Camera* camera = camera_.get();
  return camera ? CameraController::GetFitDistance(*camera, box, fitOffset, fitFill) : 0.0f;
}

void NavigationController::OnLevelLoaded(Level* level) {
  engine::Transform* cameraTf = CameraTf();
  if (!level || !cameraTf) return;
  currentLevel_ = level;
  const engine::Bounds current = level->GetCurrentBounds();
  // The camera stands at lower z and looks towards higher z, so this is the face nearest to it. It
  // must be set before the fit below, which measures from it.
  minZ_ = current.center().z - current.extents().z;
  additionalCenterOffset_ = level->IsChallengeLevel()
                                ? glm::vec3(0.0f, CHALLENGE_CENTER_OFFSET_Y, 0.0f)
                                : glm::vec3(0.0f);
  const glm::vec3 offset = centerOffset + additionalCenterOffset_;
  // The box's ends are the curves' ends, half a unit past the drawn bodies:
  // the camera is centred on and fitted to what is drawn.
  const std::vector<glm::vec3> drawn = DrawnPoints(*level);
  glm::vec2 middle(current.center().x, current.center().y);
  if (!drawn.empty()) {
    engine::Bounds box(drawn.front(), glm::vec3(0.0f));
    for (const glm::vec3& p : drawn) box.Encapsulate(p);
    middle = {box.center().x, box.center().y};
  }
  // The fit is made about the point the camera will face, offset included, because the drawn
  // points need not lie evenly around it.
  const glm::vec2 sight = middle + glm::vec2(offset);
  currentDistance_ = FitDistanceOfPoints(drawn, sight);
  // Written as a negation so that NaN also falls back to the whole box, as does a level with
  // nothing drawn.
  if (!(currentDistance_ > 0.0f)) currentDistance_ = FitDistance(current);
  defaultPos_ = glm::vec3(middle.x, middle.y, minZ_ - currentDistance_) + offset;
  // Placed before SetLimits, which takes the camera's position as the new target and widens the
  // far limit to currentDistance_.
  cameraTf->SetPosition(defaultPos_);
  SetLimits(level->Bound());
}

std::vector<glm::vec3> NavigationController::DrawnPoints(const Level& level) {
  std::vector<glm::vec3> out;
  for (const engine::Ref<Worm>& ref : level.Worms()) {
    const Worm* w = ref.get();
    if (!w || w->IsReleased()) continue;
    const auto& points = w->Points();
    const int n = std::min(w->PointCount(), static_cast<int>(points.size()));
    if (n < 2) continue;
    // The skins clip the body half a unit in from either end of its curve.
    constexpr float kClip = 0.5f;
    out.push_back(w->WorldPositionAtDistance(w->TailDistance() + kClip));
    // The two end points are left out, as the clipped ends stand in for them: four points give the
    // clipped tail, points 1 and 2, and the clipped head. Two points give just the ends.
    for (int i = 1; i + 1 < n; ++i)
      out.push_back(w->transform().TransformPoint(points[static_cast<size_t>(i)].position));
    out.push_back(w->WorldPositionAtDistance(w->HeadDistance() - kClip));
  }
  return out;
}

// Finds for each point the z from which it just fits, and keeps the lowest. With tangents (0.5,
// 1), no fitOffset and a point at z 0, 4 aside and 6 up: the width needs 4.5 / 0.5 = 9, the height
// 6.5, so the camera goes to -0.5 - 9 = -9.5. Returns 0 when there is no camera, no point or no
// usable field of view.
float NavigationController::FitDistanceOfPoints(const std::vector<glm::vec3>& points,
                                                const glm::vec2& sight) const {
  engine::Camera* camera = camera_.get();
  if (!camera || points.empty()) return 0.0f;
  // A fill below 1 narrows the field used and so moves the camera back, leaving a margin; a value
  // outside 0 to 1 counts as 1.
  const float fill = fitFill > 0.0f && fitFill <= 1.0f ? fitFill : 1.0f;
  const glm::vec2 tan = HalfFovTangents(*camera) * fill;
  if (!(tan.x > 0.0f && tan.y > 0.0f)) return 0.0f;
  // Half a unit around each point covers the drawn body and head.
  constexpr float kPad = 0.5f;
  float cameraZ = std::numeric_limits<float>::max();
  for (const glm::vec3& p : points) {
    const float byWidth = (std::abs(p.x - sight.x) + kPad + fitOffset.x) / tan.x;
    const float byHeight = (std::abs(p.y - sight.y) + kPad + fitOffset.y) / tan.y;
    cameraZ = std::min(cameraZ, p.z - kPad - std::max(byWidth, byHeight));
  }
  return minZ_ - cameraZ;
}

// Works on a cube as wide as the box's longest side, so that turning the level does not change the
// limits: half sizes (3, 5, 2) give a cube of side 10.
void NavigationController::SetLimits(const engine::Bounds& box) {
  const glm::vec3 half = box.extents();
  const float m = std::max({half.x, half.y, half.z});
  levelBound_ = engine::Bounds(box.center(), glm::vec3(2.0f * m));
  float outmost = FitDistance(levelBound_);
  if (engine::Camera* camera = camera_.get()) {
    // Zoomed all the way out, the level shows whole however it is turned:
    // the sphere around its cube fits the narrower field of view.
    const glm::vec2 tan = HalfFovTangents(*camera);
    const float t = std::min(tan.x, tan.y);
    if (t > 0.0f) {
      // A sphere of radius r fits at r / sin of the half angle, and sin is t / sqrt(1 + t * t).
      // With m 5 and t 1 that is 8.66 * 1.414, about 12.2 from the centre; the next line turns it
      // into a distance from minZ_.
      const float fromCentre = m * std::sqrt(3.0f) * std::sqrt(1.0f + t * t) / t;
      outmost = std::max(outmost, fromCentre - (levelBound_.center().z - minZ_));
    }
  }
  // The present distance counts too, so a camera already farther out is not outside its own range.
  maxDistance_ = std::max(outmost, currentDistance_);
  // Keeps the two limits from crossing; when they are equal, ClampTargetPosition treats the level
  // as having no zoom range.
  if (minDistance > maxDistance_) minDistance = maxDistance_;
  if (engine::Camera* camera = camera_.get())
    maxOffset_ = std::abs(maxDistance_ - minDistance) * HalfFovTangents(*camera);
  // Starting again from where the camera stands drops any easing still to come.
  if (engine::Transform* cameraTf = CameraTf()) targetPosition_ = cameraTf->position();
}

void NavigationController::ClampTargetPosition() {
  // 0 when zoomed all the way out, 1 when closest, and the pan range grows with it. Limits of 10
  // and 50 at distance 20 give -30 / -40 = 0.75, so three quarters of maxOffset_ may be panned.
  // Equal limits would divide by zero.
  const float t = maxDistance_ == minDistance
                      ? 0.0f
                      : Clamp01((currentDistance_ - maxDistance_) / (minDistance - maxDistance_));
  currentOffset_ = maxOffset_ * t;
  targetPosition_.x = ClampTo(targetPosition_.x, defaultPos_.x - currentOffset_.x,
                              defaultPos_.x + currentOffset_.x);
  targetPosition_.y = ClampTo(targetPosition_.y, defaultPos_.y - currentOffset_.y,
                              defaultPos_.y + currentOffset_.y);
}

void NavigationController::AddZoomInput(float zoom) {
  if (!CanUpdate()) return;
  currentDistance_ = ClampTo(currentDistance_ - zoomSense * zoom, minDistance, maxDistance_);
  targetPosition_.z = minZ_ - currentDistance_;
  // Comes after the new distance, because zooming out shrinks the pan range and may have to draw
  // the target back to the middle.
  ClampTargetPosition();
  isUpdated_ = true;
}

void NavigationController::AddPanInput(const glm::vec3& screenDelta) {
  if (!CanUpdate()) return;
  OnPanInput.Raise(screenDelta);
  engine::Camera* camera = camera_.get();
  if (!camera) return;
  // The depth of the plane z = 0 for a camera looking straight along z: at z -32 it is 32. Both
  // screen points are taken at that depth, so their difference is the drag in world units there.
  const float depth = -camera->transform().position().z;
  panPivot_ = camera->ScreenToWorldPoint(glm::vec3(0.0f, 0.0f, depth));
  const glm::vec3 moved =
      camera->ScreenToWorldPoint(glm::vec3(screenDelta.x, screenDelta.y, depth));
  panDelta_ = moved - panPivot_;
  targetPosition_.x += panDelta_.x;
  targetPosition_.y += panDelta_.y;
  ClampTargetPosition();
  isUpdated_ = true;
}

void NavigationController::LateUpdate() {
  if (!isUpdated_ || isBusy_ || !GameManager::IsInPlayingState()) return;
  engine::Transform* cameraTf = CameraTf();
  if (!cameraTf) return;
  const float speed = isFitting_ ? fitSpeed : smoothSpeed;
  const glm::vec3 from = cameraTf->position();
  // Covers a share of the gap that is left, so the camera slows as it arrives: speed 10 and a
  // frame of 0.02 seconds cover a fifth. The cap at 1 keeps a long frame from overshooting.
  const glm::vec3 to = from + (targetPosition_ - from) * Clamp01(speed * engine::Time::deltaTime());
  cameraTf->SetPosition(to);
  const glm::vec3 left = targetPosition_ - to;
  if (glm::dot(left, left) < STOP_MOVE_THRESHOLD_SQR) {
    isUpdated_ = false;
    isFitting_ = false;
  }
}

void NavigationController::MoveTo(const glm::vec3& position, float duration, engine::Ease ease) {
  if (!CanUpdate()) return;
  engine::Transform* cameraTf = CameraTf();
  if (!cameraTf) return;
  isBusy_ = true;
  targetPosition_ = position;
  // Set before the clamp, whose pan range depends on it. The clamp limits x and y, while z goes
  // through as asked.
  currentDistance_ = minZ_ - position.z;
  ClampTargetPosition();
  engine::Ref<NavigationController> self(this);
  // OnKill also covers a tween cut short, so the smoothing never stays held off.
  engine::Tweens::Move(*cameraTf, targetPosition_, duration).SetEase(ease).OnKill([self] {
    if (NavigationController* n = self.get()) n->isBusy_ = false;
  });
}

// Begins as a one-unit box at the level's origin, so the limits can still be worked out when no
// worm is left.
engine::Bounds NavigationController::RemainingWormsBox(Level& level) const {
  engine::Bounds box(level.transform() ? level.transform()->position() : glm::vec3(0.0f),
                     glm::vec3(1.0f));
  for (const engine::Ref<Worm>& ref : level.Worms()) {
    Worm* worm = ref.get();
    if (!worm || worm->IsReleased()) continue;
    box.Encapsulate(worm->HeadPositionWorld());
    box.Encapsulate(worm->WorldPositionAtWormDistance(0.0f));
  }
  return box;
}

void NavigationController::OnWormsChanged() {
  Level* level = currentLevel_.get();
  if (!level || level->IsChallengeLevel()) return;
  const engine::Bounds box = RemainingWormsBox(*level);
  SetLimits(box);
  level->SetPivot(box.center());
  // ClampTargetPosition reads x and y of this, so the box's own z does no harm to the camera's
  // depth. isUpdated_ is not raised here: a camera at rest stays put until the next input.
  defaultPos_ = box.center();
  ClampTargetPosition();
}

// Besides returning a position, this changes currentDistance_, so the caller is expected to move
// the camera there. A near face at -3 and a distance of 20 give z -23 with no offset.
glm::vec3 NavigationController::GetBoundFitPosition(const engine::Bounds& box) {
  currentDistance_ = FitDistance(box);
  const float nearFace = box.center().z - box.extents().z;
  return {box.center().x + centerOffset.x, box.center().y + centerOffset.y,
          nearFace - currentDistance_ + centerOffset.z};
}

float NavigationController::GetSphereFitDistance(const glm::vec3& /*center*/, float radius) const {
  engine::Camera* camera = camera_.get();
  if (!camera) return 0.0f;
  const float tanH = HalfFovTangents(*camera).x;
  return tanH > 0.0f ? radius / tanH : 0.0f;
}

bool NavigationController::TryGetWormHeadPosition(glm::vec3& position) const {
  engine::Camera* camera = camera_.get();
  if (!camera) return false;
  engine::RaycastHit hit;
  const engine::Transform& tf = camera->transform();
  // Looks along the middle of the view and sees the worms' layers alone. On a miss, position is
  // left as it was.
  if (!engine::Physics::Raycast(tf.position(), tf.forward(), hit, engine::Physics::kInfinity,
                                snakeLayerMask_))
    return false;
  // The collider sits on a child object, so the worm is looked for on its parent.
  engine::Transform* parent = hit.collider->gameObject().transform().parent();
  Worm* worm = parent ? parent->gameObject().GetComponent<Worm>() : nullptr;
  if (!worm) return false;
  position = worm->WorldPositionAtWormDistance(0.0f);
  return true;
}

void NavigationController::FindAndUpdatePivotPosition() {
  Level* level = currentLevel_.get();
  if (!level || !level->transform()) return;
  engine::Transform* root = level->transform();
  glm::vec3 head;
  if (TryGetWormHeadPosition(head)) {
    DetachPivot();
    engine::Transform* pivot = level->PivotTf();
    targetPivotPosition_ = pivot ? pivot->TransformPoint(head) : head;
    root->SetPosition(targetPivotPosition_);
    defaultPos_ = glm::vec3(root->position().x, root->position().y, minZ_ - currentDistance_);
    ClampTargetPosition();
  } else {
    // No worm in the middle of the view: the pivot goes to the centre of what remains instead.
    DetachPivot();
    OnWormsChanged();
  }
  AttachPivotToLevel();
}

// Lets the level's root be moved without dragging the pivot along. Callers pair it with
// AttachPivotToLevel; both do nothing when there is no pivot or no root.
void NavigationController::DetachPivot() {
  Level* level = currentLevel_.get();
  engine::Transform* pivot = level ? level->PivotTf() : nullptr;
  if (!pivot || !level->transform()) return;
  levelPositionBeforeDetach_ = level->transform()->position();
  pivot->SetParent(nullptr, true);
}

void NavigationController::AttachPivotToLevel() {
  Level* level = currentLevel_.get();
  engine::Transform* pivot = level ? level->PivotTf() : nullptr;
  if (!pivot || !level->transform()) return;
  pivot->SetParent(level->transform(), true);
}

void NavigationController::ChangePivotByZoom() {
  Level* level = currentLevel_.get();
  if (!level || !level->PivotTf() || !level->transform()) return;
  // The shift applies within 20 units of the far limit and fades to nothing at the limit itself.
  const float gap = std::abs(currentDistance_ - maxDistance_);
  if (gap > 20.0f) return;
  const float top = levelBound_.center().y + levelBound_.extents().y;
  if (top == 0.0f) return;
  DetachPivot();
  // A gap of 10, a far limit of 50 and a top at 5 give 10 * 50 / 5 * 0.1 = 10, so the root goes to
  // (0, 10, 0) in the pivot's space. The check above keeps a top of 0 out of the division.
  const float x = gap * maxDistance_ / top * 0.1f;
  level->transform()->SetPosition(level->PivotTf()->TransformPoint(glm::vec3(0.0f, x, 0.0f)));
  AttachPivotToLevel();
}

}  // namespace game
