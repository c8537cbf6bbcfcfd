#pragma once

namespace game {

class Level;

// Gives the level being played; the level-load state registers itself under
// this interface in MainGameServices.
class ICurrentLevelProvider {
 public:
  virtual ~ICurrentLevelProvider() = default;
  // Null before the first level has been built.
  virtual Level* GetCurrentLevel() const = 0;
};

}  // namespace game
