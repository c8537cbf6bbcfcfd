#pragma once
// A small text that shows the time to the next life ("mm:ss") wherever a
// scene places it, refreshed once a second.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Text;
}

namespace game {

class LifeRechargeTimeText : public engine::Component {
 public:
  static constexpr float UPDATE_INTERVAL = 1.0f;

  // The text on this object unless the scene sets another.
  engine::Ref<engine::ui::Text> textComp;
  float timer = 0.0f;

  void Awake() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;
};

}  // namespace game
