#pragma once
// The kit's sample start scene: starts the kit and, once it is ready, loads
// the scene "Demo".
#include "engine/core/Component.h"

namespace game::TidewellSDK {

class DemoInitializer : public engine::Component {
 public:
  void Start() override;
};

}  // namespace game::TidewellSDK
