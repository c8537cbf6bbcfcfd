#pragma once
// Offers a settings asset through the registry of "CoreScene".
#include <memory>

#include "engine/core/Component.h"
#include "game/core/IGameSettingsProvider.h"

namespace game {

class GameSettingsProvider : public engine::Component, public IGameSettingsProvider {
 public:
  // Set by the scene builder.
  std::shared_ptr<const GameSettings> gameSettings;

  void Awake() override;
  const GameSettings* GetGameSettings() const override { return gameSettings.get(); }
};

}  // namespace game
