/*
 * Keeps the hooks in the current GameContext, where Reset overwrites the struct in place.
 */
#include "game/screens/ResultScreenSeams.h"

#include "game/core/GameContext.h"

namespace game {

ResultScreenSeams& ResultScreenSeams::Get() {
  return GameContext::Current().Slot<ResultScreenSeams>();
}

void ResultScreenSeams::Reset() {
  Get() = ResultScreenSeams{};
}

}  // namespace game
