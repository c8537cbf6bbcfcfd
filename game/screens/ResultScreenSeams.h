#pragma once
// Calls the result screens make into parts of the game that offer no
// component to find. Those parts fill the slots they serve; an empty slot
// means the call is not made.
#include <functional>

namespace game {

struct ResultScreenSeams {
  // Analytics: a life lost by giving up (`leave` false) or by leaving a level
  // from the settings panel (true).
  std::function<void(bool leave)> notifyLoseLifeLeave;

  static ResultScreenSeams& Get();
  // Every slot empty again.
  static void Reset();
};

}  // namespace game
