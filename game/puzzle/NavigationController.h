#pragma once
// Frames the level in the main camera and moves the camera on the player's
// zoom and pan. At level load the camera is placed so that the worms fill the
// view; zoom and pan stay within limits that follow the level's size, and the
// camera glides to each new target. After every release or bump the limits
// follow the worms that are left and the level's turning pivot moves to their
// centre. The camera looks along world +z at a level around z = 0: only its
// position is set, distances are measured along z from the level box's near
// face, and screen movement is converted at the depth of the plane z = 0.
#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/tween/Ease.h"
#include "game/core/Singleton.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class Level;
class Worm;

class NavigationController : public Singleton<NavigationController> {
 public:
  static constexpr float STOP_MOVE_THRESHOLD_SQR = 0.01f;
  static constexpr float CHALLENGE_CENTER_OFFSET_Y = 3.5f;

  float zoomSense = 0.2f;
  // Follow rate of the camera (fraction of the way per second).
  float smoothSpeed = 50.0f;
  // Nearest allowed distance; lowered to the farthest one when that is smaller.
  float minDistance = 10.0f;
  // Scene data.
  glm::vec3 centerOffset{0.0f};
  glm::vec2 fitOffset{0.0f};
  // Share of the view the level fills when it is framed (see CameraSettings).
  float fitFill = 1.0f;
  float fitSpeed = 2.0f;

  // Every accepted pan input, with its screen delta.
  engine::Event<const glm::vec3&> OnPanInput;

  float ZoomSense() const { return zoomSense; }
  void SetZoomSense(float value) { zoomSense = value; }

  void Awake() override;
  void OnDestroy() override;
  void LateUpdate() override;

  // Positive zoom brings the camera closer.
  void AddZoomInput(float zoom);
  // A screen delta in pixels; the camera moves by the world distance it covers
  // on the plane z = 0.
  void AddPanInput(const glm::vec3& screenDelta);
  // A tweened move (the hint); holds off the smoothing until it ends.
  void MoveTo(const glm::vec3& position, float duration, engine::Ease ease);
  // Whether zoom, pan and tweened moves are accepted now.
  bool CanUpdate() const;

  // The points the drawn bodies of the worms still on the level run through
  // (world): both drawn ends and the inner points of each.
  static std::vector<glm::vec3> DrawnPoints(const Level& level);

  // Operations no part of the game calls, kept for tools and tuning.
  void FitCurrentWorms() {}
  glm::vec3 GetBoundFitPosition(const engine::Bounds& box);
  float GetSphereFitDistance(const glm::vec3& center, float radius) const;
  bool TryGetWormHeadPosition(glm::vec3& position) const;
  void FindAndUpdatePivotPosition();
  void DetachPivot();
  void AttachPivotToLevel();
  void ChangePivotByZoom();

  // ---- state, for the camera's users and tests ----
  float CurrentDistance() const { return currentDistance_; }
  float MaxDistance() const { return maxDistance_; }
  const glm::vec2& CurrentOffset() const { return currentOffset_; }
  const glm::vec2& MaxOffset() const { return maxOffset_; }
  const glm::vec3& DefaultPos() const { return defaultPos_; }
  const glm::vec3& TargetPosition() const { return targetPosition_; }
  float MinZ() const { return minZ_; }
  const engine::Bounds& LevelBound() const { return levelBound_; }
  bool IsUpdated() const { return isUpdated_; }
  bool IsBusy() const { return isBusy_; }
  bool IsFitting() const { return isFitting_; }
  Level* CurrentLevel() const { return currentLevel_.get(); }
  engine::Camera* NavigatedCamera() const { return camera_.get(); }

 private:
  void OnLevelLoaded(Level* level);
  // After a release or a bump.
  void OnWormsChanged();
  float FitDistance(const engine::Bounds& box) const;
  // Distance in front of the level box's near face from which a camera
  // looking along +z through `sight` (x, y) shows every point, padded by half
  // a unit and by fitOffset, within fitFill of its view: tighter than fitting
  // the box's near face when the level is deep. 0 without points.
  float FitDistanceOfPoints(const std::vector<glm::vec3>& points, const glm::vec2& sight) const;
  // The zoom and pan limits from a box of the level: zoomed all the way out,
  // the box's cube shows whole in any turn.
  void SetLimits(const engine::Bounds& box);
  void ClampTargetPosition();
  // The box around the heads and tails of the worms still on the level,
  // started at the level root with size 1.
  engine::Bounds RemainingWormsBox(Level& level) const;
  engine::Transform* CameraTf() const;

  engine::Ref<engine::Camera> camera_;
  engine::Ref<Level> currentLevel_;
  engine::Bounds levelBound_;
  float currentDistance_ = 10.0f;
  float maxDistance_ = 10.0f;
  glm::vec2 currentOffset_{0.0f};
  glm::vec2 maxOffset_{0.0f};
  glm::vec3 defaultPos_{0.0f};
  glm::vec3 targetPosition_{0.0f};
  float minZ_ = 0.0f;
  bool isUpdated_ = false;
  bool isBusy_ = false;
  bool isFitting_ = false;
  glm::vec3 panPivot_{0.0f};
  glm::vec3 panDelta_{0.0f};
  glm::vec3 additionalCenterOffset_{0.0f};
  glm::vec3 targetPivotPosition_{0.0f};
  glm::vec3 levelPositionBeforeDetach_{0.0f};
  uint32_t snakeLayerMask_ = 0;
};

}  // namespace game
