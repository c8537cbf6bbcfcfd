#pragma once
// The desktop's camera controls: the wheel zooms and a right-button drag pans
// (the level follows the pointer). Reads the wheel and the right button
// directly, so two fingers on a touch screen are left to the touch input.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace game {

class NavigationController;

class NavigationMouseInput : public engine::Component {
 public:
  float scrollSense = 1.0f;
  // Kept with the tuning; the pan uses the pointer's movement as it is.
  float mousePanSense = -0.5f;
  // Found when the component starts if the scene did not set it.
  engine::Ref<NavigationController> navigationController;

  void Start() override;
  void Update() override;

 private:
  glm::vec2 mousePivot_{0.0f};
  glm::vec2 mouseDelta_{0.0f};
};

}  // namespace game
