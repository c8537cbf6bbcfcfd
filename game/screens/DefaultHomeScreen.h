#pragma once
// The home screen, the controller of HomeScreen (from player level 11; below
// it the state machine loads the next level instead). It shows "Level n", a
// path of level items with the current level at the bottom, the level
// progression bar, side buttons and the play button.
//
// Entering after the player level rose plays the advance: 0.7 s in (the
// fade-in and a short pause) the path scrolls one level on while a copy of
// the old level item flies to the progression bar; 1.5 s later the entry
// routines others registered run one after another (the bar's step), and
// then the play button turns green. At the same level the path is at rest
// and the button is green 0.7 s in. "RANK_LEVEL_" holds the level shown last.
#include <functional>
#include <glm/vec2.hpp>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Sequence.h"
#include "game/core/GameStateController.h"
#include "game/core/IChallengeMenu.h"

namespace engine {
class GameObject;
namespace ui {
class CanvasGroup;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class AssetEvent;
class HomeScreenLevelItem;
class HomeScreenLineItem;
class LevelProgressionBar;
class SideButtonAnimator;

class DefaultHomeScreen : public GameStateController {
 public:
  static constexpr std::string_view RANK_LEVEL_KEY = "RANK_LEVEL_";
  // Units below the bar's centre where the flying item lands.
  static constexpr float LEVEL_LANDING_DROP = 80.0f;
  using RoutineFactory = std::function<engine::Routine()>;

  engine::Ref<engine::ui::RectTransform> levelsParent;
  engine::Ref<HomeScreenLevelItem> levelTemplate;
  engine::Ref<HomeScreenLineItem> lineTemplate;
  engine::Ref<engine::ui::Text> level_text;
  float waitLevelMoveDelay = 0.2f;
  float waitFillDelay = 0.2f;
  float fillDuration = 0.5f;
  float waitNextLevelDelay = 0.7f;
  float nextLevelDuration = 0.4f;
  engine::AnimationCurve scrollCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  float scrollDuration = 1.0f;
  engine::Ref<engine::GameObject> playButton_green;
  engine::Ref<engine::GameObject> playButton_gray;
  int generateLevelNumber = 6;
  std::vector<engine::Ref<SideButtonAnimator>> startButtons;
  float fadeInDuration = 0.5f;
  engine::Ref<LevelProgressionBar> levelProgressionBar;
  float levelMoveDuration = 1.5f;
  engine::AnimationCurve moveCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // Raised on every entry; not owned, may be null.
  AssetEvent* showedEvent = nullptr;

  GameState State() const override { return GameState::HomeScreen; }
  void Enter() override;
  void Exit() override;
  void Disable() override;
  void Update() override;
  void OnCloned(const engine::CloneMap& map) override;

  int LevelNumber() const;
  void AddOnEnterSequenceItem(RoutineFactory factory);

  void OnPlayButtonClick();
  void OnRefillLivesScreenClosed();
  void OnDailyRewardButton();
  void OnShopButton();
  void OnSpecialOfferButton();

  // Steps, for the scene's bindings and the tests.
  void ToggleSideButtons(bool show);
  void TogglePlayButton(bool enable);
  bool IsPlayButtonGreen() const;
  bool IsScrolling() const { return isScrolling_; }
  bool IsEntering() const { return static_cast<bool>(enterRoutine_); }
  HomeScreenLevelItem* CurrentLevelItem() const { return currentLevelItem_.get(); }
  HomeScreenLevelItem* NextLevelItem() const { return nextLevelItem_.get(); }
  // The path's items, bottom first.
  std::vector<HomeScreenLevelItem*> LevelItems() const;
  // The challenge list after sorting and removing repeated unlock levels.
  static std::vector<ChallengeMark> SortByUnlockLevel(std::vector<ChallengeMark> challenges);
  // "RANK_LEVEL_", below 1 read as 1 (logged).
  static int StoredRankLevel();

 protected:
  void InitializeSpecific() override;

 private:
  bool CheckLevelUpdated();
  void SetLevelNumber();
  void CalculateScrollPos();
  void InitializeLevelData();
  void StartMoveLevelItem();
  void StartLevelAnimation();
  void Scroll();
  engine::Routine ExecuteRoutines();
  void ChallengeClearAdWatched();
  engine::Routine EnterRoutine();
  engine::Routine LeaveRoutine();
  void FadeScreen(bool in);

  bool isVariant_ = false;
  engine::Ref<HomeScreenLevelItem> currentLevelItem_;
  engine::Ref<HomeScreenLevelItem> nextLevelItem_;
  engine::Ref<HomeScreenLineItem> currentLineItem_;
  engine::Ref<HomeScreenLevelItem> levelAnimationItem_;
  std::vector<engine::Ref<HomeScreenLevelItem>> builtItems_;
  glm::vec2 scrollReachY_{0.0f};
  glm::vec2 initialScrollPos_{0.0f};
  bool isScrolling_ = false;
  float timeStartLerping_ = 0.0f;
  bool isAnimationStarted_ = false;
  engine::Ref<engine::ui::CanvasGroup> graphicRaycaster_;
  engine::Sequence animationSequence_;
  std::vector<RoutineFactory> routines_;
  glm::vec2 levelProgressLocalPos_{0.0f};
  engine::RoutineId enterRoutine_;
  std::vector<engine::RoutineId> leaveRoutines_;
};

}  // namespace game
