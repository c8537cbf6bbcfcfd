#pragma once
// The floating "+N" label of the coin effects; credits the coin wallet.
#include "engine/core/Ref.h"
#include "game/ui/FadeLabel.h"

namespace game {

class FadeCoin : public FadeLabel {
 public:
  engine::Ref<engine::ui::Text> coinCountText;

  void OnCloned(const engine::CloneMap& map) override;

 protected:
  void Credit(int count) override;
  engine::ui::Text* CountText() const override { return coinCountText.get(); }
};

}  // namespace game
