/*
 * Rounds an integer up to a multiple by way of a float quotient.
 */
#include "game/core/MathUtils.h"

#include <cmath>

namespace game {

int MathUtils::CeilToMultiple(int inputNumber, int multiple) {
  if (multiple == 0) return 0;
  // Integer division would drop the fraction that ceil needs: 7 / 5 must give 1.4, not 1.
  const float q = static_cast<float>(inputNumber) / static_cast<float>(multiple);
  return multiple * static_cast<int>(std::ceil(q));
}

}  // namespace game
