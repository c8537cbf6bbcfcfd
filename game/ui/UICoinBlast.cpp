/*
 * Hands the shared blast code the coin objects and timing it works with.
 */
#include "game/ui/UICoinBlast.h"

#include "game/ui/FadeCoin.h"

namespace game {

CurrencyBlastCore::Parts UICoinBlast::BlastParts() const {
  return {coinIconPf,  coinsContainer, coinTargetTf, fadeCoinPf,
          minDuration, maxDuration,    moveCurve};
}

}  // namespace game
