#pragma once
// The floating "+N" label of the gem effects; credits the gem wallet.
#include "engine/core/Ref.h"
#include "game/ui/FadeLabel.h"

namespace game {

class FadeGem : public FadeLabel {
 public:
  engine::Ref<engine::ui::Text> gemCountText;

  void OnCloned(const engine::CloneMap& map) override;

 protected:
  void Credit(int count) override;
  engine::ui::Text* CountText() const override { return gemCountText.get(); }
};

}  // namespace game
