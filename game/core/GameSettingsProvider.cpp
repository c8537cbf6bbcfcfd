#include "game/core/GameSettingsProvider.h"

#include "game/core/GameServices.h"

namespace game {

void GameSettingsProvider::Awake() {
  // GameManager registers first in "CoreScene"; the registry then refuses this
  // one with its duplicate error and keeps the first.
  if (GameServices* services = GameServices::Instance())
    services->RegisterService<IGameSettingsProvider>(this);
}

}  // namespace game
