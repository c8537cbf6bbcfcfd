#pragma once
// The league variant's level-complete screen. From player level 6 on it shows
// the leaderboard: the standing before the level, one trophy added, the
// league's introduction the first time, the trophy flying in, the level's 20
// coins paid by a blast from the coin icon and the player's climb. Below
// that a regular panel pays the coins after a short wait. Continue goes to
// the home screen (or to the next level when the islands are in play).
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/GameStateController.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Leaderboard;
class LeaderboardLevelCompleteAnimation;
class UIPanelAnimation;

class LeagueLevelCompletePanel : public engine::Component {
 public:
  engine::Ref<engine::ui::Text> coinText, levelText, trophyText;
  engine::Ref<UIPanelAnimation> animation;
  engine::Ref<engine::ui::RectTransform> coinIcon;
  // The trophy beside the "+1" and the one that flies to the board, drawn in
  // the league's tier when the panel is entered.
  engine::Ref<engine::ui::Image> trophyIcon, movingTrophyIcon;

  engine::ui::Text* CoinText() const { return coinText.get(); }
  float HideDelay() const;
  // The coins shown and the level just won (the player level less one).
  void UpdateTexts(int rewardCount, int trophyCount);
  void Show();
  void Hide();
};

class LeagueLevelCompleteController : public GameStateController {
 public:
  static constexpr int LEVEL_COINS = 20;
  static constexpr int LEAGUE_UNLOCK_PLAYER_LEVEL = 6;

  engine::Ref<LeagueLevelCompletePanel> regularPanel, leaderboardPanel;
  engine::Ref<LeaderboardLevelCompleteAnimation> levelCompleteAnimation;
  engine::Ref<Leaderboard> leaderboard;
  engine::Ref<UIPanelAnimation> leagueIntroductionPanel;

  struct Built {
    LeagueLevelCompleteController* controller = nullptr;
    engine::GameObject* content = nullptr;
    engine::ui::Button* leaderboardContinue = nullptr;
    engine::ui::Button* regularContinue = nullptr;
  };
  // The screen in code for the portrait canvas; switched off until entered.
  static Built Build(engine::ui::RectTransform* parent);

  GameState State() const override { return GameState::LevelCompleted; }
  void Enter() override;
  void Exit() override;
  void Disable() override;
  void OnDestroy() override;

  static bool IsLeagueUnlocked();
  void OnContinueButton();
  bool IsInTransition() const { return isInTransition; }
  LeagueLevelCompletePanel* CurrentPanel() const { return currentPanel.get(); }
  bool IsShowingIntroduction() const { return showingIntro_; }

 protected:
  void InitializeSpecific() override;

 private:
  engine::Routine EnterRoutine(bool unlocked);
  engine::Routine ShowIntroductionScreen();
  engine::Routine ContinueRoutine();
  void PayCoins(const LeagueLevelCompletePanel& panel);

  engine::Ref<LeagueLevelCompletePanel> currentPanel;
  bool isInTransition = false;
  bool showingIntro_ = false;
  engine::Subscription levelLoaded_;
  engine::RoutineId enterRoutine_;
};

}  // namespace game
