#pragma once
// The visible carriers of the pick-up power-up: a hand (WormPickHand) or a
// bird (Bird) that comes into view at a fixed place on the screen, travels to
// the chosen worm, takes it and carries it out of view. The power-up makes
// the picker under the camera controller, calls Activate at once and, once a
// worm is chosen, PickWorm with the worm made pickable. Speeds and waits run
// on game time. Tuning: PlayAidsTuning's "pickers" (docs/puzzle-aids.md).
//
// The hand's move-away ends when the hand leaves the view or, at the latest,
// MOVE_AWAY_TIME_LIMIT seconds after it began (a target that stays in view
// would otherwise keep hand and worm on screen for good); either way the worm
// is hidden and the hand destroyed.
#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Bounds.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Tween.h"
#include "game/puzzle/PlayAidsTuning.h"

namespace engine {
class Animator;
class Camera;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace engine

namespace game {

class PickableWorm;

class WormPicker : public engine::Component {
 public:
  // x, y: resting place in interface units from the bottom-left corner; z: distance in front of
  // the camera.
  glm::vec3 screenOffset{150.0f, 260.0f, 12.0f};
  // Around the model; its extents keep the whole box on screen.
  engine::Bounds bounds{glm::vec3(0.0f), glm::vec3(1.0f)};
  engine::Ref<engine::GameObject> model;

  virtual engine::Transform& WormHoldTf() = 0;
  virtual void Activate() = 0;
  virtual void PickWorm(PickableWorm* worm, std::function<void()> onComplete) = 0;

  bool IsAtActivePosition() const { return isAtActivePosition_; }
  const glm::vec3& ScreenPos() const { return screenPos_; }
  // Whether the model's renderers meet the main camera's view.
  bool IsInView() const;
  // The main camera (the camera controller's, else the engine's).
  static engine::Camera* MainCamera();

 protected:
  // Places the picker at its resting place and hides the model.
  void PlaceAtRest();
  engine::Bounds ModelBounds() const;

  glm::vec3 screenPos_{0.0f};
  bool isAtActivePosition_ = false;
};

class WormPickHand : public WormPicker {
 public:
  static constexpr float PICK_DELAY = 0.7f;
  static constexpr float TRAVEL_WAIT = 0.1f;
  static constexpr float MOVE_AWAY_TIME_LIMIT = 3.0f;
  static constexpr const char* AnimPickID = "Pick";
  static constexpr const char* AnimReadyID = "Ready";

  float showUpDistance = 10.0f;
  float showUpDuration = 1.0f;
  engine::AnimationCurve showUpCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float minDuration = 0.4f;
  float maxDuration = 1.2f;
  float minReferenceDistance = 5.0f;
  // Not read by any operation.
  float moveInCurveScale = 2.0f;
  engine::Ref<engine::Animator> animator;

  // The hand of capsules with its "Pick" clip, resting hidden under `parent`.
  static WormPickHand* Create(engine::Transform& parent, const HandPickerTuning& tuning);

  void Start() override;
  engine::Transform& WormHoldTf() override { return transform(); }
  void Activate() override;
  void PickWorm(PickableWorm* worm, std::function<void()> onComplete) override;

  // Units per second over a distance `d` (see docs/puzzle-aids.md).
  static float TravelSpeed(float d, float minDuration, float maxDuration, float minReference);
  PickableWorm* HoldingWorm() const { return holdingWorm_.get(); }
  bool IsPicking() const { return picking_; }

 private:
  engine::Routine PickRoutine(std::function<void()> onComplete);
  engine::Routine MoveAwayRoutine();

  engine::Tween showUpTween_;
  engine::Ref<PickableWorm> target_;
  engine::Ref<PickableWorm> holdingWorm_;
  bool placed_ = false;
  bool picking_ = false;
};

class Bird : public WormPicker {
 public:
  float showUpDuration = 0.5f;
  float flySpeed = 10.0f;
  float flyInDistance = 100.0f;
  float flyInCurveScale = 5.0f;
  engine::AnimationCurve flyInCurve{
      {{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 0.4f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}}};
  // The beak, which holds the worm.
  engine::Ref<engine::GameObject> wormHoldTf;

  // The bird of spheres and cones with its "Pick" clip, resting hidden under `parent`.
  static Bird* Create(engine::Transform& parent, const BirdPickerTuning& tuning);

  void Start() override;
  engine::Transform& WormHoldTf() override;
  void Activate() override;
  void PickWorm(PickableWorm* worm, std::function<void()> onComplete) override;
  PickableWorm* TargetWorm() const { return targetWorm_.get(); }
  const glm::vec3& StartScale() const { return startScale_; }

 private:
  engine::Routine FlyInRoutine();
  engine::Routine FetchRoutine(std::function<void()> onComplete);

  engine::Ref<PickableWorm> targetWorm_;
  glm::vec3 startScale_{1.0f};
  bool placed_ = false;
};

// Kept with the pickers; it has no behaviour beyond clearing its nodes.
class RigidTransform : public engine::Component {
 public:
  struct Node {
    engine::Ref<engine::GameObject> node;
    glm::vec3 localPosition{0.0f};
  };
  float nodeDistance = 1.0f;
  std::vector<Node> nodes;

  void Initialize(float distance) {
    nodeDistance = distance;
    nodes.clear();
  }
  void UpdatePositions() {}
  void GatherNodes(engine::Transform*) {}
  void LateUpdate() override {}
};

}  // namespace game
