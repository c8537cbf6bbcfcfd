/*
 * Fetches the current context's ChallengeModes and registers it whenever a different object is the
 * registered one.
 */
#include "game/challenges/ChallengeModes.h"

#include "game/core/GameContext.h"

namespace game {

ChallengeModes& ChallengeModes::Get() {
  ChallengeModes& modes = GameContext::Current().Slot<ChallengeModes>();
  if (IChallengeModes::Current() != &modes) IChallengeModes::Set(&modes);
  return modes;
}

}  // namespace game
