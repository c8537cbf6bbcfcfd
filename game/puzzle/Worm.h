#pragma once
// One worm of a level: a body laid along a curve on the level object, its
// head at the curve's end. A tap casts a ray from the head along the head
// direction: a free worm crawls off and is released; a blocked one crawls up
// to the obstacle, bumps it and, when staying would leave the level
// unsolvable (or always in some modes), crawls back.
//
// The curve: the level's points (worm-local, tail first, the last point's
// tangent the unit head direction) with both ends pushed out by half a unit,
// followed by a straight extension along the head direction that the worm
// crawls out on. Distances are measured from the start of that curve.
//
// The worm's looks are separate components that follow its events
// (WormComponent); its collision spheres are its WormCollider.
#include <cstdint>
#include <glm/vec3.hpp>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "engine/spline/Spline.h"
#include "engine/spline/SplinePoint.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/IClickable.h"
#include "game/puzzle/TapDecision.h"
#include "game/puzzle/WormTags.h"

namespace engine {
class GameObject;
class Material;
}  // namespace engine

namespace game {

class ChallengeRules;
class Level;
class WormCollider;
class WormForceColorSetter;
struct WormData;

class Worm : public engine::Component, public IClickable {
 public:
  static constexpr std::string_view SKIN_KEY = "worm_skin_";
  static constexpr float DEFAULT_MAX_DISTANCE = 100.0f;
  static constexpr float MIN_ADDED_DISTANCE = 30.0f;
  static constexpr float EPSILON = 0.05f;
  static constexpr float MOVE_THRESHOLD = 0.1f;
  static constexpr float RADIUS = 0.5f;
  static constexpr int COLLIDER_LAYER = 6;
  static constexpr uint32_t COLLIDER_MASK = 64;

  Worm() = default;
  // A template's copy: the tuning and references, none of the run-time state.
  Worm(const Worm& o);
  ~Worm() override;

  // ---- shared values ----
  // Length of the extended curve in points, ray length of the blocking test
  // and the distance after which a free worm is taken out.
  static float MaxDistance();
  static void SetMaxDistanceValue(float value);
  // min(levelSize + 30, 100); the level calls it before it makes its worms.
  static void SetMaxDistance(float levelSize);

  // ---- template fields ----
  std::shared_ptr<const WormData> wormConfigDefault;
  std::shared_ptr<const WormData> wormConfigMisclick;
  engine::Ref<WormCollider> wormCollider;
  // Parent of the skin's renderers.
  engine::Ref<engine::GameObject> skinContainer;

  // ---- operations ----
  // Builds the worm from its points (worm-local, tail first). Fewer than two
  // points: nothing happens.
  void Initialize(const std::vector<engine::SplinePoint>& points, Level* level, int index,
                  const WormForceColorSetter* forceColorSetter);

  void OnClick() override;
  // The same test and action without the clicked event.
  void TryRelease();
  // The blocking ray. False (blocked) with the distance the head may crawl
  // before touching the obstacle; true (free) with MaxDistance.
  bool CanReleased(engine::RaycastHit& hit);
  void MoveHeadTo(float distance, bool invokeEvent);
  // Restores a saved head distance and lays the spheres from the new tail.
  void SetHeadDistance(float distance);
  // Crawls by `distance` (negative: backwards).
  engine::Routine MoveRoutine(float distance, float speedMultiplier);
  void MoveBack();
  void Release();
  void Disable(bool invokeEvent);

  void Tag(WormTags tag) { tags_ |= tag; }
  // Every bit of `tag` is set.
  bool HasTag(WormTags tag) const { return (tags_ & tag) == tag; }
  void BlockAction() { isActionBlocked_ = true; }
  void StopMoving() { stopMovement_ = true; }
  void SetMoveSpeed(float speed) { moveSpeed_ = speed; }
  void SetReleaseSpeedDamping(float factor) { releaseSpeedDamping_ = factor; }

  // Resamples the body for a pick-up.
  void Clip();
  // Every point bends smoothly, the head included (a picked-up worm hangs
  // limp instead of keeping its head direction).
  void SetLimp(bool limp) { isLimp_ = limp; }
  bool IsLimp() const { return isLimp_; }
  // Brings the curve up to date with the points (the meshes follow lazily).
  void RebuildSpline();
  void Rebuild();
  void InvokeOnMoved() { Rebuild(); }
  void SplineUpdated();

  // Point at that distance from the start of the curve (worm-local).
  glm::vec3 PositionAtDistance(float distance) const;
  // Point at that distance from the current tail.
  glm::vec3 PositionAtWormDistance(float distance) const;
  glm::vec3 WorldPositionAtDistance(float distance) const;
  glm::vec3 WorldPositionAtWormDistance(float distance) const;
  // WorldPositionAtDistance(Length * fraction).
  glm::vec3 GetNormalizedPosition(float fraction) const;
  glm::vec3 HeadDirectionWorld() const;
  // The centre of the last collision sphere in the world (0.5 behind the tip).
  glm::vec3 HeadPositionWorld() const;
  // Index of the point of Points() nearest to a worm-local position.
  int GetClosestPointIndex(const glm::vec3& localPosition) const;
  // Moves one point of the curve (the bump pushes the other worm's point).
  void SetPointPosition(int index, const glm::vec3& localPosition);
  // Replaces the whole curve (worm-local, as many points as Points()); the
  // head keeps its distance along the new curve. The vacuum's path into its tube.
  void SetPoints(const std::vector<engine::SplinePoint>& localPoints);
  // The material of the first mesh renderer under the skin container.
  std::shared_ptr<engine::Material> GetWormMat() const;
  WormCollider* GetCollider() const { return wormCollider.get(); }

  // ---- properties ----
  float HeadDistance() const { return headDistance_; }
  float TailDistance() const { return tailDistance_; }
  double HeadPercent() const { return headPercent_; }
  double TailPercent() const { return tailPercent_; }
  float MoveSpeed() const { return moveSpeed_; }
  float Length() const { return length_; }
  const glm::vec3& HeadDirection() const { return headDirection_; }
  glm::vec3 HeadPosition() const;
  bool IsInitialized() const { return isInitialized_; }
  bool IsMoving() const { return isMoving_; }
  bool IsMovingBack() const { return isMovingBack_; }
  bool IsUnblocked() const { return isUnblocked_; }
  bool IsReleased() const { return isReleased_; }
  int IndexInLevel() const { return indexInLevel_; }
  int PointCount() const { return pointCount_; }
  WormTags Tags() const { return tags_; }
  bool IgnoreMoveCount() const { return ignoreMoveCount_; }
  void SetIgnoreMoveCount(bool ignore) { ignoreMoveCount_ = ignore; }
  bool IsForceColorSet() const { return isForceColorSet_; }
  const std::shared_ptr<engine::Material>& ForceMaterial() const { return forceMaterial_; }
  bool IsMisclickABTest() const;
  const engine::Spline& LocalSpline() const { return localSpline_; }
  engine::GameObject* SkinContainer() const { return skinContainer.get(); }
  const std::vector<engine::SplinePoint>& Points() const { return points_; }
  Level* GetLevel() const { return level_.get(); }
  const WormData& Config() const;
  // The result of the latest blocking test.
  const engine::RaycastHit& RayHit() const { return rayHit_; }

  // Scratch of the solvability test: the number of the test that last
  // marked the worm, and its place in that test's list.
  int flagIndex = 0;
  int evaluatorSlot = -1;

  // ---- the worm's own events ----
  engine::Event<> OnMoved;
  engine::Event<> OnUnblocked;
  engine::Event<> OnReleased;
  engine::Event<> OnInitialized;
  engine::Event<> OnBump;
  engine::Event<> OnClicked;
  engine::Event<ChallengeLevelType> OnChallengeInitialized;

  void OnCloned(const engine::CloneMap& map) override;

 private:
  void InitPoints(const std::vector<engine::SplinePoint>& points);
  void PushSplinePoints();
  engine::SplinePoint SplinePointFor(int index) const;
  float PercentAtDistance(float distance) const;
  bool IsHeadOrTailInView() const;
  // The level's rules (a regular level's without one).
  const ChallengeRules& Rules() const;
  std::shared_ptr<const ChallengeRules> SharedRules() const;
  // The facts a tap is decided on.
  TapInput TapFacts(bool fromTap) const;
  // A tap (true) or a release asked by the game.
  void Tap(bool fromTap);

  engine::Routine ActionRoutine();
  engine::Routine BumpRoutine();
  engine::Routine ReleaseRoutine();
  engine::Routine DisableRoutine();

  static float& SharedMaxDistance();

  engine::Ref<Level> level_;
  std::shared_ptr<const WormData> wormConfig_;
  std::vector<engine::SplinePoint> points_;
  engine::Spline localSpline_;
  engine::RaycastHit rayHit_;
  // The latest tap's decision, acted on by the action routine.
  TapDecision tapDecision_;
  engine::Ref<Worm> blockingWorm_;
  std::shared_ptr<engine::Material> forceMaterial_;
  glm::vec3 headDirection_{0.0f, 0.0f, 1.0f};
  glm::vec3 headStartPos_{0.0f};
  float headDistance_ = 0.0f;
  float tailDistance_ = 0.0f;
  double headPercent_ = 0.0;
  double tailPercent_ = 0.0;
  float moveSpeed_ = 10.0f;
  float length_ = 0.0f;
  float releaseEffectDistance_ = 0.0f;
  float previousHeadDistance_ = 0.0f;
  float releaseSpeedDamping_ = 1.0f;
  int indexInLevel_ = -1;
  int pointCount_ = 0;
  WormTags tags_ = WormTags::None;
  bool isInitialized_ = false;
  bool isMoving_ = false;
  bool isMovingBack_ = false;
  bool isUnblocked_ = false;
  bool isReleased_ = false;
  bool stopMovement_ = false;
  bool isActionBlocked_ = false;
  bool isForceColorSet_ = false;
  bool ignoreMoveCount_ = false;
  bool splineDirty_ = false;
  bool isLimp_ = false;
};

}  // namespace game
