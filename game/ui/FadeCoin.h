#pragma once
// The floating "+N" label of the coin effects; credits the coin wallet.
#include "engine/core/Ref.h"
#include "game/ui/FadeCurrency.h"

namespace game {

class FadeCoin : public FadeCurrency<FadeCoin, Coins> {
 public:
  engine::Ref<engine::ui::Text> coinCountText;

  void OnCloned(const engine::CloneMap& map) override;

 protected:
  engine::ui::Text* CountText() const override { return coinCountText.get(); }
};

}  // namespace game
