#pragma once
// Base of the result screens, the controllers of LevelCompleted and
// LevelFailed. Every entry gets a number, so a delayed step that belongs to an
// earlier entry never acts on a later one or on a screen already left. Leaving
// closes the screen's panel and hides the screen once the panel has closed.
#include <functional>

#include "game/core/GameStateController.h"
#include "game/services/TideRVResult.h"

namespace game {

class UIPanelAnimation;

class ResultScreenController : public GameStateController {
 public:
  // Hides the panel; the screen goes once it has closed, unless entered again
  // meanwhile.
  void Exit() override;
  void Disable() override;

  // The answer to the screen's own rewarded-video request.
  virtual void OnRewardedAd(TideRVResult result) = 0;
  virtual void ToggleInteractable(bool interactable) = 0;

 protected:
  // The panel that opens and closes with the screen; may be null.
  virtual UIPanelAnimation* Panel() const = 0;

  // Starts a new entry and shows the screen.
  void BeginEntry();
  // Drops every delayed step of the current entry.
  void EndEntry() { entered_ = false; }
  bool Entered() const { return entered_; }

  // Calls `action` after `seconds` of real time while this entry lasts.
  void AfterThisEntry(float seconds, std::function<void()> action);
  // After `delay` seconds of real time asks for the home screen (see
  // ResultScreenUtils::HomeScreenOrNextLevel) or for LevelLoading. The panel
  // starts to hide early enough to have closed by then, so the canvas that
  // switches panels with the state never cuts its animation short.
  void HideThenLeave(float delay, bool homeScreen);
  float PanelHideDuration() const;

  // Shows a rewarded video; its answer goes to OnRewardedAd while the screen lives.
  void RequestRewardedVideo(const char* placement);
  // Success runs `onSuccess`; any other answer hands the choice back to the
  // player, after the no-connection pop-up when that was the cause.
  void AnswerRewardedAd(TideRVResult result, const std::function<void()>& onSuccess);

 private:
  int entry_ = 0;
  bool entered_ = false;
};

}  // namespace game
