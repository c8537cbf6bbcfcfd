#pragma once
// The league tab and the screens of a league's end. After a league has ended
// (the manager stores the outcome and sets "notify_league"), the next home
// screen shows, 0.75 s on, either the promotion screen, which grants the left
// tier's rewards and, on continue, presents the tier reached, or the
// league-ended screen. One path, the activator's, so one screen per league.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/ILeagueScreen.h"
#include "game/leagues/LeagueConfig.h"
#include "game/ui/IUIPanel.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Outline;
class RectTransform;
class Shadow;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class Leaderboard;
class LeagueConfig;
class RewardItem;
class TrophyReward;
class UIPanelAnimation;

class LeagueScreen : public engine::Component, public ILeagueScreen {
 public:
  engine::Ref<Leaderboard> leaderboard;
  engine::Ref<engine::GameObject> content;
  // The tab's show and hide clips, on `content`; the content goes off when
  // the hide clip has played.
  engine::Ref<UIPanelAnimation> animation;

  // Hidden until shown.
  static LeagueScreen* Build(engine::ui::RectTransform* parent);

  // Registered with the main scene's services (also as ILeagueScreen).
  void Awake() override;
  void Show() override;
  void Hide() override;
  void LoadLeaderboard();
  bool IsShown() const { return shown_; }
  // The row of tier trophies over the board, made on first use from the
  // manager's tiers; null without a manager.
  engine::GameObject* TrophyRow();
  const std::vector<engine::Ref<TrophyReward>>& Trophies() const { return trophies_; }

 private:
  bool shown_ = false;
  engine::RoutineId off_{};
  engine::Ref<engine::GameObject> trophyRow_;
  std::vector<engine::Ref<TrophyReward>> trophies_;
};

// One trophy of the tier row: the current tier's is larger; a tap shows the
// tier's rewards for two seconds beside it (a second tap rebuilds the list
// and the two seconds start again).
class TrophyReward : public engine::Component {
 public:
  static constexpr float SHOW_SECONDS = 2.0f;
  static constexpr float CURRENT_SCALE = 1.4f;

  LeagueConfig leagueConfig;
  // The list's object; its first child holds the reward items.
  engine::Ref<engine::GameObject> rewardUI;

  void Start() override;
  void SetTrophyScale();
  void ShowTrophyReward();
  bool IsShowingRewards() const;

 private:
  engine::Routine HideAfter();
  engine::RoutineId timer_{};
};

// A screen shown with its show clip and hidden with its hide clip, its
// content switched off when that has played (at once without clips).
class LeagueEndPanel : public engine::Component, public IUIPanel {
 public:
  engine::Ref<engine::GameObject> content;
  engine::Ref<UIPanelAnimation> animator;
  void Show() override;
  void Hide() override;
  float ShowDuration() const override;
  float HideDuration() const override;
  // Shown and not yet told to hide.
  bool IsShown() const { return shown_; }

 private:
  bool shown_ = false;
  engine::RoutineId off_{};
};

// The league-ended screen: the place reached and the tier of the next league.
class LeagueEndScreen : public LeagueEndPanel {
 public:
  engine::Ref<engine::ui::Image> currentTrophyImage, nextLeagueTrophyImage, HeaderBg;
  engine::Ref<engine::ui::Text> currentLeagueName, rank_text, nextLeagueName, titleText;
  // The header's shadow effect, in the tier's secondary colour.
  engine::Ref<engine::ui::Shadow> HeaderBgShadow;

  void InitializeLeague(const LeagueConfig& current, const LeagueConfig& next, int playerRank);
};

// The promotion screen: the left tier, the final place (with its medal for
// places 1-3) and the tier's rewards, granted as they are shown; coins come
// by a blast from their item.
class LeagueRewardUI : public LeagueEndPanel {
 public:
  engine::Ref<engine::ui::Image> leagueIcon, currenLeagueBg, rankIcon;
  engine::Ref<engine::ui::Text> leagueName, rankNumber;
  engine::Ref<engine::ui::RectTransform> rewardItemParent;
  engine::Ref<engine::ui::Outline> currenLeagueOutline;

  void InitLeagueReward(const LeagueConfig& left, int playerRank);
  // The league confetti is on while the screen is.
  void OnEnable() override;
  void OnDisable() override;
  const std::vector<engine::Ref<RewardItem>>& Items() const { return items_; }

 private:
  std::vector<engine::Ref<RewardItem>> items_;
};

// The tier reached, switched on by the promotion screen's continue.
class NextLeagueUI : public LeagueEndPanel {
 public:
  engine::Ref<engine::ui::Image> currentLeagueIcon, unlockLeagueIcon, leagueBg, shadow;
  engine::Ref<engine::ui::Text> currentLeagueName, unlockLeagueName;
  engine::Ref<engine::ui::Outline> bgOutline;

  void SetupNextLeague(const LeagueConfig& current, const LeagueConfig& next);
  void ToLeague();
};

class LeagueEndScreenActivator : public engine::Component {
 public:
  static constexpr float SHOW_DELAY = 0.75f;

  engine::Ref<LeagueEndScreen> failScreen;
  engine::Ref<LeagueRewardUI> promotedScreen;
  engine::Ref<NextLeagueUI> nextLeague;

  // The three screens over `parent`, all off.
  static LeagueEndScreenActivator* Build(engine::ui::RectTransform* parent);

  void Awake() override;
  void OnDestroy() override;
  void ShowEndScreen();
  // The league-ended screen's button: hide it, then the league tab.
  void OnCloseButton();
  // The promotion screen's continue: the tier reached.
  void OnPromotionContinue();
  IUIPanel* CurrentPanel() const { return currentPanel_; }
  int ScreensShown() const { return shown_; }

 private:
  engine::Routine ShowAfterDelay();

  engine::Subscription stateChange_;
  IUIPanel* currentPanel_ = nullptr;
  bool pending_ = false;
  int shown_ = 0;
};

// Opens the league tab when there is one.
void OpenLeagueTab();

}  // namespace game
