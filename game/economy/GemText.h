#pragma once
// Shows the whole gem balance on the text of its object, kept current.
#include "game/economy/CurrencyText.h"

namespace game {

class GemText : public CurrencyBalanceText<GemText, Gems> {};

}  // namespace game
