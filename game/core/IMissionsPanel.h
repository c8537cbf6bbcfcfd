#pragma once
// What the level-complete screens use of the mission list shown inside their
// panel. The mission list implements it; a screen without one skips it.
#include "engine/core/Routine.h"

namespace game {

class IMissionsPanel {
 public:
  virtual ~IMissionsPanel() = default;
  // Height for `rowCount` rows (row height x n + spacing x (n - 1)), laid out at once.
  virtual void UpdateHeight(int rowCount) = 0;
  // After `delay` seconds builds the rows the first time, or shows them one by one.
  virtual engine::Routine ActivateRoutine(float delay) = 0;
  // Counts the level's coin reward towards the collect-coins missions.
  virtual void AddLevelCompletedCoin() = 0;
};

}  // namespace game
