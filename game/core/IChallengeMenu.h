#pragma once
// What the settings panel and the home screen need of the challenge modes:
// failing the challenge being played when the player leaves it, opening the
// challenge menu, and the challenge list whose unlock levels mark the home
// screen's level path. The challenge modes implement it on a component; with
// none in the scenes a challenge level is left like a regular one (logged)
// and the path shows no marks.
#include <string>
#include <vector>

namespace game {

// One challenge as the level path shows it.
struct ChallengeMark {
  int challengeNumber = 0;
  int unlockLevel = 0;
  // "Time Rush", "Color Box", "Treasure Hunt" or "Playmate".
  std::string name;
};

class IChallengeMenu {
 public:
  virtual ~IChallengeMenu() = default;
  // The challenge being played is lost (the player left it).
  virtual void FailCurrentChallenge() = 0;
  virtual void OpenChallengeMenu() = 0;
  // Every challenge, in the settings' order.
  virtual std::vector<ChallengeMark> Challenges() const = 0;
};

}  // namespace game
