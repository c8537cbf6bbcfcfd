/*
 * Keeps the challenge pointer in the current GameContext, null until assigned through the returned
 * reference.
 */
#include "game/core/IPlaymatePowerUps.h"

#include "game/core/GameContext.h"

namespace game {
namespace {

struct PlaymateSlot {
  IPlaymatePowerUps* current = nullptr;
};

}  // namespace

IPlaymatePowerUps*& IPlaymatePowerUps::Current() {
  return GameContext::Current().Slot<PlaymateSlot>().current;
}

}  // namespace game
