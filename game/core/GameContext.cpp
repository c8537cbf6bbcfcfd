#include "game/core/GameContext.h"

namespace game {
namespace {

// The only process-wide variable of the game: which run's context answers.
GameContext* g_current = nullptr;

}  // namespace

GameContext::GameContext() : previous_(g_current) {
  g_current = this;
}

GameContext::~GameContext() {
  // Still current while its slots go, so their destructors reach this run.
  GameContext* const outer = g_current;
  g_current = this;
  while (!slots_.empty()) {
    std::unique_ptr<SlotBase> slot = std::move(slots_.back());
    slots_.pop_back();
    for (auto it = index_.begin(); it != index_.end(); ++it)
      if (it->second == slot.get()) {
        index_.erase(it);
        break;
      }
    slot.reset();
  }
  if (outer == this) {
    g_current = previous_;
    return;
  }
  // Destroyed out of order: unlink it from the chain of installed contexts.
  g_current = outer;
  for (GameContext* c = outer; c; c = c->previous_)
    if (c->previous_ == this) {
      c->previous_ = previous_;
      break;
    }
}

GameContext& GameContext::Current() {
  // Never deleted: it serves whatever runs with no context of its own.
  if (!g_current) new GameContext();
  return *g_current;
}

GameContext* GameContext::CurrentIfAny() {
  return g_current;
}

}  // namespace game
