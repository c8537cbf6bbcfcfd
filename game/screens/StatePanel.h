#pragma once
// One interface panel and the published state it belongs to.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GameState.h"

namespace game {

struct StatePanel {
  GameState gameState = GameState::Starting;
  engine::Ref<engine::GameObject> panel;

  // Does nothing without a panel.
  void Toggle(bool on) const {
    if (engine::GameObject* p = panel.get()) p->SetActive(on);
  }
};

}  // namespace game
