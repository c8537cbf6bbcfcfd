#pragma once
// The play screen's skip: from player level 11, once at most 30 % of a
// level's worms are left and a video is ready, the button is offered; a
// watched video reports the skip and completes the level. The offer lasts
// one play of the level (cleared when the gameplay state is entered or left)
// and plays its attention animation ("Activate") every 15 s while shown.
//
// The first press turns the button off until the video's answer; it comes
// back unless the answer is Success, and a second Success completes nothing more.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/IGameStateControllerListener.h"
#include "game/services/TideRVResult.h"

namespace engine {
class Animator;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class Level;
class UIPanelAnimation;
class Worm;

class SkipButton : public engine::Component, public IGameStateControllerListener {
 public:
  static constexpr float LEVEL_SKIP_THRESHOLD = 0.3f;
  static constexpr int START_LEVEL = 11;
  static constexpr float ATTENTION_INTERVAL = 15.0f;
  static constexpr const char* PLACEMENT = "SKIP_BUTTON_RV";

  engine::Ref<engine::ui::Button> button;
  engine::Ref<UIPanelAnimation> panelAnimation;
  engine::Ref<engine::Animator> skipButtonAnimator;
  bool isShown = false;

  void Start() override;
  void OnGameStateInitialize(GameStateController* controller) override;
  void OnEnterGameState(GameStateController* controller) override;
  void OnExitGameState(GameStateController* controller) override;

  void OnWormReleased(Worm* worm);
  void OnButton();
  void OnRewardedAd(TideRVResult result);
  engine::Routine PlayAnimationRepeatedly(float interval);

  static Level* CurrentLevel();
  // The offer's test on its plain inputs.
  static bool Qualifies(int currentWorms, int totalWorms, int playerLevel, bool challenge);

 private:
  void SetPressable(bool on);
  bool waiting_ = false;
  bool skipped_ = false;
};

// A marker of the play screen's replay button variant; it does nothing.
class ReplayButtonABTest : public engine::Component {};

}  // namespace game
