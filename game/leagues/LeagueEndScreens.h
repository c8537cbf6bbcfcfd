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
#include "game/ui/IUIPanel.h"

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
class LeagueConfig;
class RewardItem;

class LeagueScreen : public engine::Component, public ILeagueScreen {
 public:
  engine::Ref<Leaderboard> leaderboard;
  engine::Ref<engine::GameObject> content;

  // Hidden until shown.
  static LeagueScreen* Build(engine::ui::RectTransform* parent);

  void Show() override;
  void Hide() override;
  void LoadLeaderboard();
  bool IsShown() const { return shown_; }

 private:
  bool shown_ = false;
};

// A screen that is on while shown; no clip, so both durations are 0.
class LeagueEndPanel : public engine::Component, public IUIPanel {
 public:
  engine::Ref<engine::GameObject> content;
  void Show() override;
  void Hide() override;
  float ShowDuration() const override { return 0.0f; }
  float HideDuration() const override { return 0.0f; }
  bool IsShown() const;
};

// The league-ended screen: the place reached and the tier of the next league.
class LeagueEndScreen : public LeagueEndPanel {
 public:
  engine::Ref<engine::ui::Image> currentTrophyImage, nextLeagueTrophyImage, HeaderBg;
  engine::Ref<engine::ui::Text> currentLeagueName, rank_text, nextLeagueName, titleText;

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

  void InitLeagueReward(const LeagueConfig& left, int playerRank);
  const std::vector<engine::Ref<RewardItem>>& Items() const { return items_; }

 private:
  std::vector<engine::Ref<RewardItem>> items_;
};

// The tier reached, switched on by the promotion screen's continue.
class NextLeagueUI : public LeagueEndPanel {
 public:
  engine::Ref<engine::ui::Image> currentLeagueIcon, unlockLeagueIcon, leagueBg;
  engine::Ref<engine::ui::Text> currentLeagueName, unlockLeagueName;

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
