#include "game/puzzle/IChallengeModes.h"

namespace game {
namespace {
IChallengeModes* g_modes = nullptr;
}

IChallengeModes* IChallengeModes::Current() {
  return g_modes;
}

void IChallengeModes::Set(IChallengeModes* modes) {
  g_modes = modes;
}

}  // namespace game
