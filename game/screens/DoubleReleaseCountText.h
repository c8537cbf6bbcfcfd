#pragma once
// The double release's count on the play screen: shown from an activation
// while the power-up is in use, with the releases left.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Text;
}

namespace game {

class PowerUp;

class DoubleReleaseCountText : public engine::Component {
 public:
  PowerUp* powerUp = nullptr;
  engine::Ref<engine::ui::Text> textComp;
  // Shown while the power-up is in use (the component's own object stays up).
  engine::Ref<engine::GameObject> content;

  void Start() override;

 private:
  void OnActivate();
  engine::Routine ShowRoutine();

  engine::Subscription activate_;
  engine::Subscription count_;
  engine::RoutineId show_;
};

}  // namespace game
