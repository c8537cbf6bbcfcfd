#pragma once
// What the power-ups below the challenges need of the Playmate challenge:
// its profile buttons, which the gift power-up advances, and the worm icons of
// pending double releases. The challenge registers itself while it exists.
#include <string>
#include <vector>

namespace game {

class IPlaymateProfileButton {
 public:
  virtual ~IPlaymateProfileButton() = default;
  virtual bool IsRandom() const = 0;
  // The analytics id of the button's power-up; for a random button, of the one
  // it holds now.
  virtual std::string PowerUpAnalyticId() const = 0;
  virtual void UpdateProgress(int increment) = 0;
};

class IPlaymatePowerUps {
 public:
  virtual ~IPlaymatePowerUps() = default;
  // The profile buttons in the challenge's own order.
  virtual std::vector<IPlaymateProfileButton*> ProfileButtons() = 0;
  // Removes this many worm icons of pending double releases.
  virtual void HideWorm(int count) = 0;

  // The running challenge, or null; the challenge sets and clears it.
  static IPlaymatePowerUps*& Current();
};

}  // namespace game
