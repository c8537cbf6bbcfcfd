#pragma once
// The two currencies the effects pay, as template arguments of the blasts,
// their "+N" labels and the balance texts: the wallet contract each credits
// and the name analytics and the log lines give it ("coin", "coins").
#include "game/core/ICurrencyWallet.h"

namespace game {

struct Coins {
  using Wallet = ICoinWallet;
  static constexpr const char* NAME = "coin";
};

struct Gems {
  using Wallet = IGemWallet;
  static constexpr const char* NAME = "gem";
};

}  // namespace game
