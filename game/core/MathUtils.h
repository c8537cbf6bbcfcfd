#pragma once

namespace game {

class MathUtils {
 public:
  // multiple × ceil(inputNumber / multiple), the quotient in single precision.
  // (7, 5) → 10, (10, 5) → 10, (-7, 5) → -5. A multiple of 0 gives 0.
  static int CeilToMultiple(int inputNumber, int multiple);
};

}  // namespace game
