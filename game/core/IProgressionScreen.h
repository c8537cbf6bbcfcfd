#pragma once
// The meta game's coin progression bar shown inside the progression variant of
// the level-complete panel. The progression screen implements it.

namespace game {

class IProgressionScreen {
 public:
  virtual ~IProgressionScreen() = default;
  // Moves the bar on for the player level and starts its fill animation.
  virtual void Activate() = 0;
  // Seconds the fill animation takes.
  virtual float Duration() const = 0;
};

}  // namespace game
