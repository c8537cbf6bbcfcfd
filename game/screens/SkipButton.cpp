/*
 * Offers a rewarded skip during a level and completes the level when the video succeeds. Each
 * released worm triggers the test for the offer; once it passes, the button is shown and a routine
 * repeats its animation. A press leads to OnRewardedAd, which either makes the button pressable
 * again or finishes the level. isShown guards the offer, waiting_ an open request and skipped_ a
 * skip already granted, and entering the state resets all three.
 */
#include "game/screens/SkipButton.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Animator.h"
#include "engine/ui/Button.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/services/AnalyticEventsNotifier.h"
#include "game/services/TideWrapper.h"
#include "game/services/Tidewell.h"
#include "game/ui/NoInternetUI.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {

Level* SkipButton::CurrentLevel() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->CurrentLevel().get() : nullptr;
}

bool SkipButton::Qualifies(int currentWorms, int totalWorms, int playerLevel, bool challenge) {
  // The total is tested first because it is the divisor below; a level without worms never
  // qualifies.
  if (totalWorms <= 0 || challenge || playerLevel < START_LEVEL) return false;
  // The limit itself counts: 6 worms of 20 give 0.3 and qualify, 7 of 20 give 0.35 and do not.
  const float left = static_cast<float>(currentWorms) / static_cast<float>(totalWorms);
  return left <= LEVEL_SKIP_THRESHOLD;
}

void SkipButton::Start() {
  if (engine::ui::Button* b = button.get()) b->gameObject().SetActive(false);
}

void SkipButton::OnGameStateInitialize(GameStateController*) {
  if (EventHub* hub = EventHub::Instance())
    Own(hub->OnWormReleased.AddListener([this](Worm* w) { OnWormReleased(w); }, 0, this));
}

void SkipButton::OnEnterGameState(GameStateController*) {
  if (engine::ui::Button* b = button.get()) b->gameObject().SetActive(false);
  isShown = false;
  waiting_ = false;
  skipped_ = false;
  // A successful video leaves the button unpressable, so the next play has to turn it on again.
  SetPressable(true);
}

void SkipButton::OnExitGameState(GameStateController*) {
  if (UIPanelAnimation* panel = panelAnimation.get()) panel->Hide();
  // Cleared before the routines are stopped, so the animation loop's own condition is false as
  // well.
  isShown = false;
  StopAllRoutines();
}

void SkipButton::OnWormReleased(Worm*) {
  // When no video is ready nothing is remembered; the next released worm simply runs the whole
  // test again.
  if (isShown || !Tidewell::IsRewardedAdReady()) return;
  Level* level = CurrentLevel();
  if (!level) return;
  if (!Qualifies(level->CurrentWormCount(), level->TotalWormCount(), GameManager::PlayerLevel(),
                 level->IsChallengeLevel()))
    return;
  if (engine::ui::Button* b = button.get()) b->gameObject().SetActive(true);
  if (UIPanelAnimation* panel = panelAnimation.get()) panel->Show();
  isShown = true;
  // Started after isShown is set, since the routine's loop would otherwise end at its first check.
  StartRoutine(PlayAnimationRepeatedly(ATTENTION_INTERVAL));
}

engine::Routine SkipButton::PlayAnimationRepeatedly(float interval) {
  while (isShown) {
    co_await engine::Seconds{interval};
    // The offer may have ended during the wait, so the flag is read again before the trigger. The
    // first animation comes one full interval after the button appears.
    if (!isShown) break;
    if (engine::Animator* animator = skipButtonAnimator.get()) animator->SetTrigger("Activate");
  }
}

void SkipButton::SetPressable(bool on) {
  if (engine::ui::Button* b = button.get()) b->SetInteractable(on);
}

void SkipButton::OnButton() {
  if (waiting_ || skipped_) return;
  // Set before the request, so an answer that arrives during the call itself still finds the flag
  // up and clears it.
  waiting_ = true;
  SetPressable(false);
  engine::Ref<SkipButton> self(this);
  TideWrapper::ShowRewardedVideo(PLACEMENT, [self](TideRVResult result) {
    if (SkipButton* s = self.get()) s->OnRewardedAd(result);
  });
}

void SkipButton::OnRewardedAd(TideRVResult result) {
  waiting_ = false;
  if (result != TideRVResult::Success) {
    SetPressable(true);
    if (result == TideRVResult::NoInternet)
      if (NoInternetUI* popUp = NoInternetUI::Instance()) popUp->ShowPanel();
    return;
  }
  if (skipped_) return;
  Level* level = CurrentLevel();
  // The level may have been finished or unloaded while the video ran; then neither the event nor
  // the completion is sent.
  if (!level || level->IsCompleted()) return;
  // Marked before CompleteLevel, so whatever the completion sets off already sees the skip as
  // used.
  skipped_ = true;
  AnalyticEventsNotifier::NotifySkipEvent(GameManager::PlayerLevel(), level->Name());
  level->CompleteLevel();
}

}  // namespace game
