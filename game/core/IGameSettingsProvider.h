#pragma once

namespace game {

class GameSettings;

// Gives the game settings; found in GameServices.
class IGameSettingsProvider {
 public:
  virtual ~IGameSettingsProvider() = default;
  virtual const GameSettings* GetGameSettings() const = 0;
};

}  // namespace game
