/*
 * Stateless helpers that the result screens and the settings panel use to wait, to pick the state
 * that follows a level, and to show a pop-up.
 */
#include "game/screens/ResultScreenUtils.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameStateController.h"
#include "game/screens/MainGameLoop.h"
#include "game/ui/NoInternetUI.h"

namespace game {

void ResultScreenUtils::AfterRealTime(const engine::Object* owner, float seconds,
                                      std::function<void()> action) {
  // The sequence is tied to the owner, and SetUpdate(true) at the end of the chain is what puts it
  // on real time.
  engine::Tweens::NewSequence(owner)
      .AppendInterval(seconds)
      .AppendCallback([action = std::move(action)] {
        if (action) action();
      })
      .SetUpdate(true);
}

GameState ResultScreenUtils::HomeScreenOrNextLevel() {
  MainGameLoop* loop = MainGameLoop::Instance();
  if (!loop) return GameState::HomeScreen;
  // A reference that has gone null is passed over, so only a live controller counts as a home
  // screen.
  for (const auto& ref : loop->stateControllers)
    if (GameStateController* c = ref.get(); c && c->State() == GameState::HomeScreen)
      return GameState::HomeScreen;
  engine::log::Info("RESULT_SCREEN::: No home screen in this scene; the next level is loaded");
  return GameState::LevelLoading;
}

void ResultScreenUtils::ShowNoInternet() {
  if (NoInternetUI* popUp = NoInternetUI::Instance()) popUp->ShowPanel();
}

}  // namespace game
