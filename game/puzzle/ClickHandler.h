#pragma once
// Turns a short press and release of the primary pointer into a tap: the
// press casts a ray from the main camera through the pointer and picks the
// worm whose drawn body, head or eyes it meets first (WormHitTest); where it
// meets no drawn worm, the clickable on the parent of the collider it meets
// (a worm, through its collider object) is picked. The pick is tapped on the
// release if the press was short enough. Acts only while the published state
// is Playing; presses that begin over the interface select nothing.
#include <cstdint>

#include "engine/camera/Ray.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Camera;
}

namespace game {

class IClickable;

class ClickHandler : public engine::Component {
 public:
  static constexpr uint32_t MISCLICK_LAYER_BIT = 0x2000;  // layer 13
  static constexpr int MISCLICK_LAYER = 13;

  // Set by the scene: the layers the tap ray may hit.
  uint32_t layerMask = 0;
  float rayMaxDist = 500.0f;
  // Longest press that still counts as a tap, in seconds of game time.
  float clickDelay = 0.15f;

  void Start() override;
  void Update() override;

  // What the last press hit, while it is alive.
  IClickable* SelectedClickable() const;
  uint32_t LayerMaskInUse() const { return layerMask_; }
  bool IsMisclickTest() const { return isMisclickTest_; }
  int RayHitLayer() const { return rayHitLayer_; }

 private:
  void Press();
  void Release();

  double clickTime_ = 0.0;
  engine::Ray ray_;
  engine::RaycastHit rayHit_;
  engine::Ref<engine::Camera> camera_;
  // The clickable is an interface; its component tells whether it still lives.
  IClickable* selectedClickable_ = nullptr;
  engine::Ref<engine::Component> selectedComponent_;
  int rayHitLayer_ = 0;
  uint32_t layerMask_ = 0;
  bool isMisclickTest_ = false;
};

}  // namespace game
