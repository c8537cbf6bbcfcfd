#pragma once
// Shows the interface panel of the published state and hides the others. The
// level-complete panel comes up a second after its state, with confetti.
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/GameState.h"
#include "game/core/Singleton.h"
#include "game/screens/StatePanel.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class CanvasController : public Singleton<CanvasController> {
 public:
  static constexpr float LEVEL_COMPLETE_PANEL_DELAY = 1.0f;

  // Set by the scene builder.
  engine::Ref<engine::ParticleSystem> confetti;
  std::vector<StatePanel> statePanels;

  void Awake() override;
  void OnStateChanged(GameState state);
};

}  // namespace game
