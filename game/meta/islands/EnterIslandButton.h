#pragma once
// The puzzle scene's way into the islands in the painting-island variant: shown only when
// PaintIslandTest is not in its control group.
#include "engine/core/Component.h"

namespace engine::ui {
class RectTransform;
}

namespace game {

class EnterIslandButton : public engine::Component {
 public:
  void Start() override;
  void OnButton();

  static EnterIslandButton* Build(engine::ui::RectTransform* parent);
};

}  // namespace game
