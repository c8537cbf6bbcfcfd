#include "game/puzzle/PuzzleSeams.h"

namespace game {

PuzzleSeams& PuzzleSeams::Get() {
  static PuzzleSeams seams;
  return seams;
}

void PuzzleSeams::Reset() {
  Get() = PuzzleSeams{};
}

}  // namespace game
