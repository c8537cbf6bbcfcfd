#pragma once
// Shows the whole coin balance on the text of its object, kept current.
#include "game/economy/CurrencyText.h"

namespace game {

class CoinText : public CurrencyBalanceText<CoinText, Coins> {};

}  // namespace game
