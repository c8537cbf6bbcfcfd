/*
 * Keeps the set of callback slots in the current game context and empties it by assigning a fresh
 * one.
 */
#include "game/puzzle/PuzzleSeams.h"

#include "game/core/GameContext.h"

namespace game {

PuzzleSeams& PuzzleSeams::Get() {
  return GameContext::Current().Slot<PuzzleSeams>();
}

void PuzzleSeams::Reset() {
  Get() = PuzzleSeams{};
}

}  // namespace game
