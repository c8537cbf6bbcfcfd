#pragma once
// The sounds the result screens play. The sound manager implements it; with
// none in the scenes the screens stay silent.

namespace game {

class IResultScreenSounds {
 public:
  virtual ~IResultScreenSounds() = default;
  virtual void LevelCompleteButtonSound() = 0;
};

}  // namespace game
