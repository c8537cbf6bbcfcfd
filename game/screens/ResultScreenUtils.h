#pragma once
// Small pieces the result screens share: delayed calls on real time, the way
// to the home screen, and the no-connection pop-up.
#include <functional>

#include "game/core/GameState.h"

namespace engine {
class Object;
}

namespace game {

class ResultScreenUtils {
 public:
  ResultScreenUtils() = delete;

  // Calls `action` after `seconds` of real time (a tween-driven call, so a
  // deactivated screen does not stop it); dropped when `owner` is destroyed.
  static void AfterRealTime(const engine::Object* owner, float seconds,
                            std::function<void()> action);

  // HomeScreen, or LevelLoading while the state machine has no controller for
  // the home screen: a scene without one would otherwise show nothing at all.
  static GameState HomeScreenOrNextLevel();

  // Shows the scene's no-connection pop-up, when there is one.
  static void ShowNoInternet();
};

}  // namespace game
