#pragma once
// Two-finger gestures for the camera: both fingers moving the same way pan
// (the camera moves against them, so the level follows), fingers spreading or
// closing zoom. Thresholds apply to the movement of one frame, so a slow drift
// of the fingers does nothing.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"

namespace game {

class NavigationController;

class NavigationTouchInput : public engine::Component {
 public:
  // Squared pixels of change in the fingers' spread that make a zoom.
  static constexpr float ZOOM_THRESHOLD = 400.0f;
  // Squared pixels a finger must move in a frame before anything happens.
  static constexpr float INPUT_THRESHOLD = 50.0f;
  // Largest angle, in degrees, between the fingers' moves that still pans.
  static constexpr float PAN_ANGLE_THRESHOLD = 40.0f;

  float zoomSense = 1.0f;
  float panSense = 1.0f;
  // Found when the component starts if the scene did not set it.
  engine::Ref<NavigationController> navigationController;

  void Start() override;
  void Update() override;

  float LastZoomInput() const { return zoomInput_; }
  const glm::vec2& LastPanInput() const { return panInput_; }

 private:
  engine::Touch touch0_, touch1_;
  glm::vec2 pivotTouch0_{0.0f}, pivotTouch1_{0.0f};
  glm::vec2 touchDelta0_{0.0f}, touchDelta1_{0.0f};
  float touchDistancePrev_ = 0.0f;
  float touchDistance_ = 0.0f;
  float touchDistanceDelta_ = 0.0f;
  float zoomInput_ = 0.0f;
  glm::vec2 panInput_{0.0f};
};

}  // namespace game
