#pragma once
// The challenge menu's daily reset. The clock starts with the first challenge
// started after a reset ("CHALLENGE_PLAYED_TIME", the wall clock's ISO 8601
// text) and the reset falls at the first local midnight after it plus that
// play's minutes and seconds (a first play at 22:30 resets from 00:30). The
// reset makes every failed challenge playable again. A stored time that
// cannot be read counts as due: the reset runs, the key goes, and the error
// is logged, so the menu can never be stuck on it.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class ChallengeAsset;

class ChallengeDailyReset {
 public:
  static constexpr std::string_view CHALLENGE_PLAYED_KEY = "CHALLENGE_PLAYED_TIME";

  // A card's play: starts the clock unless it runs.
  static void SetChallengePlayed();

  struct Check {
    // The failed challenges were opened again.
    bool reset = false;
    // The "Reset in: " line, none when hidden.
    std::optional<std::string> resetText;
  };
  // On every opening of the menu.
  static Check CheckChallengePlayed(const std::vector<std::shared_ptr<ChallengeAsset>>& all);
  // Every failed challenge: failure key removed and unlocked again.
  static void ResetChallenges(const std::vector<std::shared_ptr<ChallengeAsset>>& all);
};

}  // namespace game
