#include "game/screens/ResultScreenSeams.h"

namespace game {

ResultScreenSeams& ResultScreenSeams::Get() {
  static ResultScreenSeams seams;
  return seams;
}

void ResultScreenSeams::Reset() {
  Get() = ResultScreenSeams{};
}

}  // namespace game
