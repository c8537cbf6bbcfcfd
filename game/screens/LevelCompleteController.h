#pragma once
// The level-complete screen, the controller of LevelCompleted: it pays the
// level's coins (a third of the worm count, at least one) with a coin blast,
// offers to double them for a rewarded video, shows the mission list, stores
// the index of the next level to play and, 1.5 s of real time after the
// player's choice, leaves for the next level or the home screen. The first
// press of a button turns the screen's input off; it comes back only when a
// video did not pay.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/screens/ResultScreenController.h"

namespace engine {
class Random;
class Transform;
namespace ui {
class RectTransform;
class Text;
class UIInputBlocker;
}  // namespace ui
}  // namespace engine

namespace game {

class GameSettings;
class IMissionsPanel;
class UIPanelAnimation;

class LevelCompleteController : public ResultScreenController {
 public:
  static constexpr float CONTINUE_DELAY = 1.5f;
  static constexpr const char* DOUBLE_COIN_RV_PLACEMENT = "LEVEL_COMPLETE_DOUBLE_COIN";
  static constexpr std::string_view LEVEL_INDEX_KEY = "levelIdx_";
  // Past the end of the level list, levels are replayed from this index on.
  static constexpr int REPLAY_FIRST_INDEX = 10;
  static constexpr int MISSION_HEIGHT_LEVEL = 6;  // the mission list shows from this level
  static constexpr int RESOURCE_ID_STEP = 25;

  // ---- set by the scene ----
  // The mission list in the panel (it implements IMissionsPanel); when unset,
  // the first one under the screen.
  engine::Ref<engine::Component> missionsUIManager;
  engine::Ref<UIPanelAnimation> panelAnimation;
  engine::Ref<engine::ui::Text> coinText;
  engine::Ref<engine::ui::Text> nextBtnCoinText;
  engine::Ref<engine::ui::Text> doubleBtnCoinText;
  engine::Ref<engine::ui::RectTransform> mainRect;
  float mainRectBaseHeight = 1000.0f;
  float mainRectMissionHeight = 1400.0f;

  GameState State() const override { return GameState::LevelCompleted; }
  void Enter() override;

  // The current level's reward; see CoinReward.
  int GetCurrentLevelWormCoinCount() const;
  // A third of the worm count, remainder dropped; 1 when that is below 2.
  static int CoinReward(int totalWormCount);
  // "level_" and the completed level (the player level less one) rounded up
  // to a multiple of 25, at least three digits: level_025, level_050...
  static std::string GetCurrentLevelResourceID();
  // Stores under "levelIdx_" the list index of the next level to play; past
  // the end of the list a random replay index (see DrawReplayIndex).
  static void UpdateLevelIndex(int levelCount);
  // A uniform draw from REPLAY_FIRST_INDEX up to `levelCount`, never
  // `stored`; from the whole list when that range leaves no choice. One draw,
  // always inside the list; `levelCount` at least 2.
  static int DrawReplayIndex(int stored, int levelCount, engine::Random& random);
  // Pays `count` coins for the completed level with a coin blast from `from`;
  // without a blast in the scene they reach the wallet at once.
  static void PayLevelCoins(const engine::Transform& from, int count);

  // ---- buttons ----
  void OnNextButton();
  void OnDoubleButton();
  void OnRewardedAd(TideRVResult result) override;
  // Asks for the next state after `delay` seconds of real time.
  void ChangeToNextState(float delay);
  void ToggleInteractable(bool interactable) override;
  bool IsInteractable() const { return interactable_; }

 protected:
  void InitializeSpecific() override;
  UIPanelAnimation* Panel() const override;

 private:
  engine::Routine EnterRoutine();
  IMissionsPanel* Missions() const;
  void Blast(const engine::Ref<engine::ui::Text>& from, int count);
  // Takes the press when input is on, and turns input off.
  bool TakeChoice();

  engine::Ref<engine::ui::UIInputBlocker> raycaster_;
  const GameSettings* gameSettings_ = nullptr;
  engine::RoutineId enterRoutine_;
  bool interactable_ = false;
};

}  // namespace game
