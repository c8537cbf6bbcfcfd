/*
 * Keeps a rank callback in the current GameContext and calls it on each query, so the rank itself
 * is not cached here.
 */
#include "game/core/PlayerRankSource.h"

#include "game/core/GameContext.h"

namespace game {
namespace {

struct RankSlot {
  std::function<int()> source;
};

}  // namespace

int PlayerRankSource::CurrentRank() {
  const auto& source = GameContext::Current().Slot<RankSlot>().source;
  return source ? source() : 0;
}

void PlayerRankSource::Set(std::function<int()> source) {
  GameContext::Current().Slot<RankSlot>().source = std::move(source);
}

}  // namespace game
