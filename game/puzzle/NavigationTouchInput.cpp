/*
 * Turns two-finger touches into one pan or one zoom per frame for the navigation controller.
 * Finger positions and the squared spread are kept between frames, and each frame's movement is
 * measured against them.
 */
#include "game/puzzle/NavigationTouchInput.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/input/Input.h"
#include "game/puzzle/NavigationController.h"

namespace game {
namespace {

float SqrLength(const glm::vec2& v) {
  return glm::dot(v, v);
}

// Degrees between two vectors; vectors too short to have a direction count
// as pointing the same way.
float AngleBetween(const glm::vec2& a, const glm::vec2& b) {
  const float la = glm::length(a), lb = glm::length(b);
  if (la < 1e-5f || lb < 1e-5f) return 0.0f;
  const float c = glm::dot(a, b) / (la * lb);
  return glm::degrees(std::acos(std::fmin(1.0f, std::fmax(-1.0f, c))));
}

}  // namespace

void NavigationTouchInput::Start() {
  if (!navigationController) navigationController = NavigationController::Instance();
}

void NavigationTouchInput::Update() {
  if (engine::Input::touchCount() < 2) return;
  touch0_ = engine::Input::GetTouch(0);
  touch1_ = engine::Input::GetTouch(1);
  // A newly landed second finger restarts the baselines; otherwise the spread left from an earlier
  // gesture would read as a sudden zoom.
  if (touch1_.phase == engine::TouchPhase::Began) {
    pivotTouch0_ = touch0_.position;
    pivotTouch1_ = touch1_.position;
    touchDistancePrev_ = SqrLength(touch0_.position - touch1_.position);
  }
  if (touch0_.phase != engine::TouchPhase::Moved && touch1_.phase != engine::TouchPhase::Moved)
    return;
  // The spread stays squared: fingers going from 200 to 210 pixels apart give 44100 - 40000 =
  // 4100, over ZOOM_THRESHOLD, and a zoom of 0.41 at zoomSense 1.
  touchDistance_ = SqrLength(touch0_.position - touch1_.position);
  touchDistanceDelta_ = touchDistance_ - touchDistancePrev_;
  touchDistancePrev_ = touchDistance_;
  touchDelta0_ = touch0_.position - pivotTouch0_;
  touchDelta1_ = touch1_.position - pivotTouch1_;
  const float moved0 = SqrLength(touchDelta0_), moved1 = SqrLength(touchDelta1_);
  NavigationController* navigation = navigationController.get();
  if (navigation && (moved0 > INPUT_THRESHOLD || moved1 > INPUT_THRESHOLD)) {
    const bool panning = moved0 > INPUT_THRESHOLD && moved1 > INPUT_THRESHOLD &&
                         AngleBetween(touchDelta0_, touchDelta1_) < PAN_ANGLE_THRESHOLD;
    if (panning) {
      // The factor -0.5 averages the two moves and reverses them: both fingers going 10 pixels
      // right give -10 at panSense 1.
      panInput_ = (touchDelta0_ + touchDelta1_) * (panSense * -0.5f);
      navigation->AddPanInput(glm::vec3(panInput_, 0.0f));
    } else if (std::abs(touchDistanceDelta_) > ZOOM_THRESHOLD) {
      zoomInput_ = touchDistanceDelta_ * zoomSense * 0.0001f;
      navigation->AddZoomInput(zoomInput_);
    }
  }
  pivotTouch0_ = touch0_.position;
  pivotTouch1_ = touch1_.position;
}

}  // namespace game
