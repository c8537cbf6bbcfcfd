#pragma once
// The double release's fill ring on the play screen: it pops up on an
// activation, shows the controller's NormalizedTime while the power-up is in
// use and shrinks away after. The timed limit is never started, so the ring
// shows empty while in use.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
}

namespace game {

class PowerUp;

class DoubleReleaseTimer : public engine::Component {
 public:
  PowerUp* powerUp = nullptr;
  engine::Ref<engine::ui::Image> fillImg;
  // Shown while the power-up is in use (the component's own object stays up).
  engine::Ref<engine::GameObject> content;

  // Once its fields are set.
  void Start() override;

 private:
  void OnActivate();
  engine::Routine ShowRoutine();

  engine::Subscription activate_;
  engine::RoutineId show_;
};

// The double release's icon for an A/B test that swaps it; no behaviour.
class DoubleReleaseABTestAdapter : public engine::Component {
 public:
  engine::Ref<engine::ui::Image> iconImg;
  std::string doubleReleaseSprite;
};

}  // namespace game
