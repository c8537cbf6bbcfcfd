/*
 * Times the store-review prompt by player level and runs it as a coroutine. Completed levels
 * request the review information and move a missed prompt level onward; entering play on the due
 * level queues ReviewRoutine as a pause task. The routine and the button methods share only two
 * flags, which the routine clears and then polls once a frame.
 */
#include "game/screens/AppReviewHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/services/AndroidReviewHandler.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {

void AppReviewHandler::Start() {
  if (UIPanelAnimation* p = reviewPanel.get()) p->gameObject().SetActive(false);
  if (UIPanelAnimation* p = thankYouPanel.get()) p->gameObject().SetActive(false);
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  // Returns before subscribing, so a handler that is switched off here listens to nothing.
  if (store && store->GetInt(std::string(PREF_KEY), 0) != 0) {
    gameObject().SetActive(false);
    return;
  }
  if (EventHub* hub = EventHub::Instance()) {
    enterSub_ = hub->OnEnterGameplayState.AddListener(
        [this](GameplayStateController* c) { OnEnterGameplay(c); }, 0, this);
    completedSub_ =
        hub->OnLevelCompleted.AddListener([this](Level* l) { OnLevelCompleted(l); }, 0, this);
  }
  nextShowLevel = SHOW_LEVEL;
}

// Reads the level just won: the gameplay state raises the player level after
// every other listener of the completion.
void AppReviewHandler::OnLevelCompleted(Level*) {
  const int n = GameManager::PlayerLevel();
  AndroidReviewHandler* android = androidHandler.get();
  // With 20 due, winning level 19 already sends the request; later wins send it again only if none
  // counts as requested.
  if (n >= nextShowLevel - 1 && android && !android->IsReviewFlowRequested())
    android->RequestReviewFlow();
  if (n >= nextShowLevel) {
    // The step grows by one each time: 20 + 0 + 1 = 21, then 21 + 1 + 1 = 23, then 23 + 2 + 1 =
    // 26.
    nextShowLevel = nextShowLevel + diff + 1;
    ++diff;
  }
}

void AppReviewHandler::OnEnterGameplay(GameplayStateController*) {
  if (nextShowLevel != GameManager::PlayerLevel()) return;
  if (IGameStateManager* manager = IGameStateManager::Find())
    manager->AddPauseTask(ReviewRoutine(), "AppReview");
}

engine::Routine AppReviewHandler::ReviewRoutine() {
  AndroidReviewHandler* android = androidHandler.get();
  if (!android || !android->IsReviewFlowReady()) {
    engine::log::Info("APP_REVIEW::: android review flow not ready");
    co_return;
  }
  // Stored before the panel opens, so dismissing it or quitting meanwhile still counts as shown.
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
    store->SetInt(std::string(PREF_KEY), 1);
  // Cleared before showing, so an earlier press cannot skip the wait.
  continueClicked = false;
  UIPanelAnimation* review = reviewPanel.get();
  if (review) {
    review->gameObject().SetActive(true);
    review->Show();
  }
  while (true) {
    // Read afresh each frame, since the panel may close or vanish while the routine is suspended;
    // without a continue press the routine ends here.
    if (!reviewPanel || !reviewPanel->IsShown()) co_return;
    if (continueClicked) {
      if (androidHandler) co_await androidHandler->LaunchReviewRoutine();
      break;
    }
    co_await engine::NextFrame{};
  }
  if (reviewPanel) reviewPanel->Hide();
  if (UIPanelAnimation* thanks = thankYouPanel.get()) {
    thanks->gameObject().SetActive(true);
    thanks->Show();
  }
  thankYouContinueClicked = false;
  while (!thankYouContinueClicked && thankYouPanel && thankYouPanel->IsShown())
    co_await engine::NextFrame{};
  if (thankYouPanel) thankYouPanel->Hide();
  enterSub_.Reset();
  completedSub_.Reset();
  gameObject().SetActive(false);
}

}  // namespace game
