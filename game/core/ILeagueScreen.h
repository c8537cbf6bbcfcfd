#pragma once
// The league tab as the screens that open and close it see it (the home
// footer, the islands' buttons, the league's end screens). LeagueScreen
// implements it; a caller finds it with engine::FindObjectOfType.
namespace game {

class ILeagueScreen {
 public:
  virtual ~ILeagueScreen() = default;
  // Shows the leaderboard as it is now.
  virtual void Show() = 0;
  virtual void Hide() = 0;
};

}  // namespace game
