#pragma once
// The floating "+N" label of the gem effects; credits the gem wallet.
#include "engine/core/Ref.h"
#include "game/ui/FadeCurrency.h"

namespace game {

class FadeGem : public FadeCurrency<FadeGem, Gems> {
 public:
  engine::Ref<engine::ui::Text> gemCountText;

  void OnCloned(const engine::CloneMap& map) override;

 protected:
  engine::ui::Text* CountText() const override { return gemCountText.get(); }
};

}  // namespace game
