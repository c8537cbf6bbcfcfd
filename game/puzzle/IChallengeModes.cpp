#include "game/puzzle/IChallengeModes.h"

#include "game/core/GameContext.h"

namespace game {
namespace {

// The run's registered modes (none until a challenge library registers them).
struct RegisteredModes {
  IChallengeModes* modes = nullptr;
};

}  // namespace

IChallengeModes* IChallengeModes::Current() {
  return GameContext::Current().Slot<RegisteredModes>().modes;
}

void IChallengeModes::Set(IChallengeModes* modes) {
  GameContext::Current().Slot<RegisteredModes>().modes = modes;
}

}  // namespace game
