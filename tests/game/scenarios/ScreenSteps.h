#pragma once
// Steps through the result screens for scenario and screen tests: taps on
// the interface through the input path, and a lost level.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameState.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {

inline engine::ui::Button* FindButton(const std::string& name) {
  engine::GameObject* object = engine::FindGameObject(name);
  return object ? object->GetComponent<engine::ui::Button>() : nullptr;
}

// Waits until the named button takes taps and its panel has opened, then taps
// its middle where it shows on screen; false when it never becomes tappable.
inline bool TapButton(GameHarness& game, const std::string& name, int maxFrames = 600) {
  const bool ready = game.RunUntil(
      [&] {
        // The painting screen after a level comes first: the bot paints and continues.
        if (game.TapAtThePaintingScreen()) return false;
        engine::ui::Button* b = FindButton(name);
        return b && b->gameObject().activeInHierarchy() && b->IsInteractable();
      },
      maxFrames);
  if (!ready) return false;
  game.RunSeconds(0.35);
  engine::ui::Button* button = FindButton(name);
  if (!button) return false;
  game.TapScreen(button->rectTransform()->screenRect().center());
  return true;
}

// Uses the moves of the current level on its worm 1 (in the staying pair, the
// blocked worm) until none are left; from player level 6 the level is lost.
inline bool LoseTheLevel(GameHarness& game) {
  if (!game.RunUntilPlaying()) return false;
  game::Worm* blocked = game.CurrentLevel()->GetWormAt(1);
  while (game.CurrentLevel()->MovesLeft() > 0) {
    if (!game.RunUntil([&] { return !blocked->IsMoving(); }, 600)) return false;
    if (!game.TapWorm(*blocked)) return false;
    game.RunFrames(3);
  }
  return game.RunUntilState(game::GameState::LevelFailed, 120);
}

}  // namespace gametest
