/*
 * Times what happens between entering and leaving a result screen, using an entry number and an
 * entered flag. BeginEntry raises both, and every delayed step remembers the number it was
 * scheduled under and compares it when it fires. Derived screens call BeginEntry first, then
 * schedule steps with AfterThisEntry or HideThenLeave. Exit works the other way round: its delayed
 * part acts only if the screen has not been entered again.
 */
#include "game/screens/ResultScreenController.h"

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/core/Utils.h"
#include "game/screens/ResultScreenUtils.h"
#include "game/services/TideWrapper.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {

void ResultScreenController::BeginEntry() {
  ++entry_;
  entered_ = true;
  gameObject().SetActive(true);
}

float ResultScreenController::PanelHideDuration() const {
  UIPanelAnimation* panel = Panel();
  return panel ? panel->HideDuration() : 0.0f;
}

void ResultScreenController::AfterThisEntry(float seconds, std::function<void()> action) {
  const int entry = entry_;
  // The number is captured by value now. A step scheduled in entry 3 that fires during entry 4
  // finds 4 in entry_ and does nothing.
  ResultScreenUtils::AfterRealTime(this, seconds, [this, entry, action = std::move(action)] {
    if (entered_ && entry_ == entry) action();
  });
}

void ResultScreenController::HideThenLeave(float delay, bool homeScreen) {
  // With a delay of 2.0 s and a hide of 0.5 s the panel starts to close at 1.5 s. A delay shorter
  // than the hide gives 0, not a negative wait.
  AfterThisEntry(std::max(delay - PanelHideDuration(), 0.0f), [this] {
    if (UIPanelAnimation* panel = Panel()) panel->Hide();
  });
  AfterThisEntry(delay, [this, homeScreen] {
    if (IGameStateManager* manager = StateManager())
      manager->ChangeState(homeScreen ? ResultScreenUtils::HomeScreenOrNextLevel()
                                      : GameState::LevelLoading);
  });
}

void ResultScreenController::RequestRewardedVideo(const char* placement) {
  engine::Ref<ResultScreenController> self(this);
  // The video can outlast the screen, so the answer goes through a Ref and is dropped once the
  // screen is destroyed.
  TideWrapper::ShowRewardedVideo(placement, [self](TideRVResult result) {
    if (ResultScreenController* screen = self.get()) screen->OnRewardedAd(result);
  });
}

void ResultScreenController::AnswerRewardedAd(TideRVResult result,
                                              const std::function<void()>& onSuccess) {
  switch (result) {
    case TideRVResult::Success:
      onSuccess();
      break;
    case TideRVResult::NoInternet:
      ResultScreenUtils::ShowNoInternet();
      ToggleInteractable(true);
      break;
    case TideRVResult::Fail:
    case TideRVResult::NotAvailable:
      ToggleInteractable(true);
      break;
  }
}

void ResultScreenController::Exit() {
  // Cleared before anything else, which cancels the pending steps of this entry and lets the
  // deactivation below pass its own check.
  entered_ = false;
  UIPanelAnimation* panel = Panel();
  const float hide = PanelHideDuration();
  if (panel) panel->Hide();
  const int entry = entry_;
  engine::Ref<ResultScreenController> self(this);
  auto deactivate = [self, entry] {
    ResultScreenController* screen = self.get();
    // Both tests matter: re-entering during the hide sets entered_ and also changes the number,
    // and a screen entered and left again belongs to the later Exit.
    if (screen && !screen->entered_ && screen->entry_ == entry)
      screen->gameObject().SetActive(false);
  };
  GameManager* gm = GameManager::Instance();
  // The wait is run on the GameManager; without an active one the screen is switched off at once.
  if (gm && gm->gameObject().activeInHierarchy())
    Utils::DelayedAction(gm, hide, deactivate);
  else
    deactivate();
}

void ResultScreenController::Disable() {
  entered_ = false;
  gameObject().SetActive(false);
}

}  // namespace game
