#pragma once
// The "+N" label of one currency's effects: credits the scene's wallet of
// the currency. Self (FadeCoin, FadeGem) holds the named text that shows the
// amount; its class name is the owner the log lines give.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ui/Currency.h"
#include "game/ui/FadeLabel.h"

namespace game {

template <class Self, class Currency>
class FadeCurrency : public FadeLabel {
 protected:
  void Credit(int count) override {
    if (auto* wallet = engine::FindObjectOfType<typename Currency::Wallet>()) {
      wallet->AddNoResourceEvent(count);
    } else {
      engine::log::Error("{}: no {} wallet; {} {}s not credited", engine::TypeNameOf<Self>(),
                         Currency::NAME, count, Currency::NAME);
    }
  }
};

}  // namespace game
