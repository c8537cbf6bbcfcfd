#pragma once
// Shows the whole coin balance on the text of its object, kept current.
#include "game/economy/CurrencyText.h"

namespace game {

class CoinText : public CurrencyText {
 public:
  void Start() override;
};

}  // namespace game
