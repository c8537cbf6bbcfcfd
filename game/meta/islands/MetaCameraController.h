#pragma once
// The island scene's camera rig: it swings from island to island around a pivot, sways gently
// while it rests and pulls back a little when the player is not shooting.
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"
#include "game/meta/islands/MetaIslandsManager.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

class MetaCameraController : public engine::Component, public IMetaCameraFocus {
 public:
  MetaCameraController() = default;
  MetaCameraController(const MetaCameraController&) = delete;

  float islandTransitionDuration = 1.0f;
  engine::Camera* camera = nullptr;
  float islandOrbitingRange = 5.0f;
  float islandOrbitingSpeed = 5.0f;
  float zoomOutDistance = 2.0f;
  float zoomDuration = 1.0f;

  void Awake() override;
  void LateUpdate() override;
  void OnDestroy() override;

  void FocusToIsland(MetaIsland* island, bool instant) override;
  void Zoom(bool zoomIn);
  bool IsInTransition() const { return inTransition_; }
  bool IsZoomedIn() const { return isZoomedIn_; }
  engine::Transform* Pivot() const { return pivot_; }

 private:
  engine::Transform* pivot_ = nullptr;
  glm::vec3 baseDirection_{0.0f, 0.0f, -1.0f};
  float baseDistance_ = 1.0f;
  float orbitingValue_ = 0.0f;
  bool isZoomedIn_ = true;
  bool inTransition_ = false;
  engine::Tween transition_, zoom_;
  engine::Subscription activatedSub_;
};

}  // namespace game
