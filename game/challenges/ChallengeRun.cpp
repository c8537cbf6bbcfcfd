/*
 * Keeps the run in the current GameContext, so each context has its own.
 */
#include "game/challenges/ChallengeRun.h"

#include "game/core/GameContext.h"

namespace game {

ChallengeRun& ChallengeRun::Get() {
  return GameContext::Current().Slot<ChallengeRun>();
}

}  // namespace game
