#pragma once
// The controller of Playing: the in-level screen (level title, move counter,
// side buttons, replay button) and the part that turns a level's outcome into
// the next state. It follows the level events for its whole life: a won level
// raises the player level and a second later asks for the complete screen; a
// lost level asks for the fail screen 0.35 s later. Both delays run on real
// time and are dropped when their level is no longer the one being played.
#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/core/GameStateController.h"

namespace engine {
class GameObject;
class Transform;
namespace ui {
class CanvasGroup;
class Image;
class Text;
class VerticalLayoutGroup;
}  // namespace ui
}  // namespace engine

namespace game {

class Level;

class GameplayStateController : public GameStateController {
 public:
  // Real seconds from a won level to the complete screen.
  static constexpr float LEVEL_COMPLETE_DELAY = 1.0f;
  // Real seconds from a lost level to the fail screen.
  static constexpr float LEVEL_FAIL_DELAY = 0.35f;
  // The player level is raised after every other listener of a completed
  // level has run, so they all read the number of the level just won.
  static constexpr int LEVEL_COMPLETED_PRIORITY = std::numeric_limits<int>::min();
  static constexpr int MOVE_COUNTER_START_LEVEL = 6;  // shown above this level
  static constexpr int MOVE_COUNTER_LOW_LEVEL = 10;   // lowered above this level
  static constexpr glm::vec2 MOVE_COUNTER_LOW_POSITION{0.0f, -118.0f};

  // ---- set by the scene ----
  engine::Ref<engine::ui::Text> levelText;
  engine::Ref<engine::ui::Text> challengeLevelText;
  glm::vec4 darkColor{0.16f, 0.18f, 0.25f, 1.0f};
  glm::vec4 lightColor{1.0f, 1.0f, 1.0f, 1.0f};
  // The move counter's object; the level refreshes the counter itself.
  engine::Ref<engine::GameObject> moveCount;
  engine::Ref<engine::GameObject> replayBtnLifeVariant;
  engine::Ref<engine::GameObject> replayBtnNoLifeVariant;
  engine::Ref<engine::GameObject> replayButtonPos;
  // Side buttons shown before the first touch of a level, and during play.
  std::vector<engine::Ref<engine::GameObject>> startButtons;
  std::vector<engine::Ref<engine::GameObject>> gameplayButtons;
  engine::Ref<engine::ui::VerticalLayoutGroup> sideItemsLayoutLeft;

  GameState State() const override { return GameState::Playing; }
  void Enter() override;
  void Exit() override;
  void Disable() override {}
  void LateUpdate() override;

  engine::GameObject* MoveCountUI() const { return moveCount.get(); }
  // Counted show and hide: the buttons are up while shows outnumber hides.
  // `gameplayOnly` leaves the start buttons alone.
  void ToggleSideButtons(bool show, bool gameplayOnly);
  void ToggleCanvasGroup(bool shown);

  // ---- buttons ----
  void OnReplayButton();
  void OnHomeScreenButton();
  void OnShopButton();
  void OnSettingsButton();
  void OnGalleryButton();
  void OnEnterIslandButton();

  int SideButtonsShowCount() const { return sideButtonsShowCount_; }
  bool IsLevelFailed() const { return isLevelFailed_; }
  bool HideStartButtonsPending() const { return hideStartButtons_; }

 protected:
  void InitializeSpecific() override;

 private:
  void OnLevelLoaded(Level* level);
  void OnLevelCompleted(Level* level);
  void OnLevelFailed(Level* level);
  void OnBackgroundChanged(bool isWhite);
  void ShowReplayButtonOfLifeGroup();
  void ShowChallengeTitle(const Level& level);
  void SetRaycasterEnabled(bool on);
  // Calls `action` after `seconds` of real time if `level` is still the one
  // being played then (a replay inside the delay drops it).
  void AfterRealTimeForLevel(float seconds, Level* level, const char* what,
                             std::function<void()> action);

  engine::Ref<engine::ui::CanvasGroup> graphicRaycaster_;
  bool isLevelFailed_ = false;
  bool hideStartButtons_ = false;
  int sideButtonsShowCount_ = 0;
};

}  // namespace game
