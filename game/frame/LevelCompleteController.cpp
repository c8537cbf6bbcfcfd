/*
 * Runs the level-complete screen from entry to the next game state. Enter moves the stored level
 * index on, fills in the coin texts and starts the opening routine. A button then takes the one
 * choice open to the player, pays the coins and schedules the panel's hiding and the state change;
 * the doubled reward goes through a rewarded ad first. Delayed callbacks carry the entry number
 * they were made under, so one left over from an earlier visit does nothing.
 */
#include "game/frame/LevelCompleteController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInputBlocker.h"
#include "engine/util/Random.h"
#include "game/economy/CoinManager.h"
#include "game/frame/ABTestManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/GameSettings.h"
#include "game/frame/IActiveMissions.h"
#include "game/frame/IGameStateManager.h"
#include "game/frame/IMissionsPanel.h"
#include "game/frame/IResultScreenSounds.h"
#include "game/frame/MathUtils.h"
#include "game/frame/ResultScreenUtils.h"
#include "game/frame/UICoinBlast.h"
#include "game/frame/UIPanelAnimation.h"
#include "game/frame/UIWorldPosition.h"
#include "game/frame/Utils.h"
#include "game/puzzle/Level.h"
#include "game/services/TideWrapper.h"

namespace game {

int LevelCompleteController::CoinReward(int totalWormCount) {
  // Integer division drops the remainder, and a quotient of 0 or 1 pays 1, so even a missing level
  // (count 0) gives one coin.
  const int reward = totalWormCount / GameSettings::LEVEL_COMPLETE_WORM_COUNT_PER_COIN;
  return reward < 2 ? 1 : reward;
}

int LevelCompleteController::GetCurrentLevelWormCoinCount() const {
  GameManager* gm = GameManager::Instance();
  Level* level = gm ? gm->CurrentLevel().get() : nullptr;
  return CoinReward(level ? level->TotalWormCount() : 0);
}

std::string LevelCompleteController::GetCurrentLevelResourceID() {
  // The player level is already one past the completed level. The number is rounded up to a step,
  // so neighbouring levels share an id, and padded to three digits: 30 gives level_030.
  const int completed = GameManager::PlayerLevel() - 1;
  return fmt::format("level_{:03d}", MathUtils::CeilToMultiple(completed, RESOURCE_ID_STEP));
}

// Picks a level at random from first up to levelCount - 1, leaving out the stored one so the same
// level does not come twice running. The list needs at least two levels, or no choice may be left;
// UpdateLevelIndex sees to that.
int LevelCompleteController::DrawReplayIndex(int stored, int levelCount, engine::Random& random) {
  auto choicesFrom = [&](int first) {
    const int inRange = std::max(levelCount - first, 0);
    // The stored level takes one choice away only when it lies inside the range.
    return inRange - (stored >= first && stored < levelCount ? 1 : 0);
  };
  int first = REPLAY_FIRST_INDEX;
  // A short list has no replay range of its own: every level but the last one replayed.
  if (choicesFrom(first) < 1) first = 0;
  int index = first + random.Range(0, choicesFrom(first));
  // Closes the gap left by the stored level. With first 4, 10 levels and stored 6 there are 5
  // choices: a draw of 1 stays at 5, while a draw of 2 lands on 6 and moves to 7.
  if (stored >= first && index >= stored) ++index;
  return index;
}

void LevelCompleteController::UpdateLevelIndex(int levelCount) {
  // Also covers absent settings, for which Enter passes 0; the stored index then stays as it is.
  if (levelCount < 2) return;
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store) return;
  const int stored = store->GetInt(LEVEL_INDEX_KEY, 0);
  // The player level has already been raised past the completed level.
  const int next = GameManager::PlayerLevel() - 1;
  // Levels run in list order until they are used up. With 50 levels, player level 50 stores index
  // 49, and level 51 gives 50, which is out of range, so a replay is drawn.
  if (next < levelCount) {
    store->SetInt(LEVEL_INDEX_KEY, next);
    return;
  }
  store->SetInt(LEVEL_INDEX_KEY, DrawReplayIndex(stored, levelCount, engine::Random::Shared()));
}

void LevelCompleteController::InitializeSpecific() {
  if (GameManager* gm = GameManager::Instance()) gameSettings_ = gm->GetGameSettings();
  raycaster_ = GetComponent<engine::ui::UIInputBlocker>();
  gameObject().SetActive(false);
}

IMissionsPanel* LevelCompleteController::Missions() const {
  if (auto* panel = dynamic_cast<IMissionsPanel*>(missionsUIManager.get())) return panel;
  return gameObject().GetComponentInChildren<IMissionsPanel>(true);
}

void LevelCompleteController::ToggleInteractable(bool interactable) {
  // The flag is kept beside the blocker so that TakeChoice still works on an object without one.
  interactable_ = interactable;
  if (engine::ui::UIInputBlocker* blocker = raycaster_.get()) blocker->SetBlocked(!interactable);
}

// Lets one button press through and locks the rest, so a quick second tap cannot pay twice. The
// lock is lifted by an ad that did not succeed or by the next Enter.
bool LevelCompleteController::TakeChoice() {
  if (!interactable_) return false;
  ToggleInteractable(false);
  return true;
}

void LevelCompleteController::Enter() {
  // A new number makes callbacks still pending from the previous visit fail their check.
  ++entry_;
  entered_ = true;
  gameObject().SetActive(true);
  ToggleInteractable(true);
  UpdateLevelIndex(gameSettings_ ? static_cast<int>(gameSettings_->LevelDatas().size()) : 0);
  if (engine::ui::RectTransform* rect = mainRect.get())
    rect->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical,
                                    GameManager::PlayerLevel() < MISSION_HEIGHT_LEVEL
                                        ? mainRectBaseHeight
                                        : mainRectMissionHeight);
  const int reward = GetCurrentLevelWormCoinCount();
  if (coinText) coinText->SetText(std::to_string(reward));
  if (nextBtnCoinText) nextBtnCoinText->SetText(std::to_string(reward));
  if (doubleBtnCoinText) doubleBtnCoinText->SetText(std::to_string(reward * 2));
  // Ends an opening routine left from an earlier visit before a new one starts.
  StopRoutine(enterRoutine_);
  enterRoutine_ = StartRoutine(EnterRoutine());
}

engine::Routine LevelCompleteController::EnterRoutine() {
  UIPanelAnimation* panel = panelAnimation.get();
  if (panel) panel->Show();
  IMissionsPanel* missions = Missions();
  if (missions)
    if (auto* active = engine::FindObjectOfType<IActiveMissions>())
      missions->UpdateHeight(active->ActiveMissionCount());
  // With no panel the wait is zero seconds and the mission list follows directly.
  co_await engine::Seconds{panel ? panel->ShowDuration() : 0.0f};
  // Looked up again: the list may have gone while the panel opened.
  if (IMissionsPanel* list = Missions()) co_await list->ActivateRoutine(0.0f);
}

void LevelCompleteController::Blast(const engine::Ref<engine::ui::Text>& from, int count) {
  const std::string id = GetCurrentLevelResourceID();
  if (UICoinBlast* blast = UICoinBlast::Instance()) {
    const glm::vec3 position =
        from ? UIWorldPosition::Of(from->transform()) : UIWorldPosition::Of(transform());
    // The coins set off from the pressed button's text, or from the screen itself when that text
    // is unset. Returning afterwards skips the direct credit below, which is for a scene without
    // the effect.
    blast->DoBlast(ResourceItemType::LevelComplete, id, position, count, UICoinBlast::BLAST_RADIUS);
    return;
  }
  // Without the effect the coins still reach the wallet.
  engine::log::Error("LEVEL_COMPLETE::: No coin blast in the scene; {} coins are credited at once",
                     count);
  if (CoinManager* coins = CoinManager::Instance())
    coins->AddCoin(count, ResourceItemType::LevelComplete, id);
}

void LevelCompleteController::OnNextButton() {
  if (!TakeChoice()) return;
  Blast(nextBtnCoinText, GetCurrentLevelWormCoinCount());
  if (IMissionsPanel* missions = Missions()) missions->AddLevelCompletedCoin();
  ChangeToNextState(CONTINUE_DELAY);
}

void LevelCompleteController::OnDoubleButton() {
  if (!TakeChoice()) return;
  if (auto* sounds = engine::FindObjectOfType<IResultScreenSounds>())
    sounds->LevelCompleteButtonSound();
  // The ad answers later, when the screen may be gone, so the callback holds a Ref and checks it
  // instead of using a bare this.
  engine::Ref<LevelCompleteController> self(this);
  TideWrapper::ShowRewardedVideo(DOUBLE_COIN_RV_PLACEMENT, [self](TideRVResult result) {
    if (LevelCompleteController* screen = self.get()) screen->OnRewardedAd(result);
  });
}

void LevelCompleteController::OnRewardedAd(TideRVResult result) {
  // Success keeps the choice taken, since the state change is on its way. The other results unlock
  // the buttons so the player can try again or press Next.
  switch (result) {
    case TideRVResult::Success:
      // The mission list is not told of doubled coins.
      Blast(doubleBtnCoinText, GetCurrentLevelWormCoinCount() * 2);
      ChangeToNextState(CONTINUE_DELAY);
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

// Schedules two steps: the panel starts to hide, then the state changes. With a delay of 1.5 s and
// a hide of 0.4 s, hiding starts at 1.1 s and ends as the state changes. A hide longer than the
// delay starts at once.
void LevelCompleteController::ChangeToNextState(float delay) {
  const bool control = ABTestManager::HomeScreenTest.IsControlGroup();
  const int entry = entry_;
  // False after Exit or Disable, and also after a re-entry, when entered_ is true again but the
  // number has moved on.
  auto stillHere = [this, entry] { return entered_ && entry_ == entry; };
  // The panel has closed by the change of state, so the canvas that switches
  // panels with the state never cuts its animation short.
  const float hide = panelAnimation ? panelAnimation->HideDuration() : 0.0f;
  ResultScreenUtils::AfterRealTime(this, std::max(delay - hide, 0.0f), [this, stillHere] {
    if (stillHere() && panelAnimation) panelAnimation->Hide();
  });
  ResultScreenUtils::AfterRealTime(this, delay, [this, stillHere, control] {
    if (!stillHere()) return;
    if (IGameStateManager* manager = StateManager())
      manager->ChangeState(control ? GameState::LevelLoading
                                   : ResultScreenUtils::HomeScreenOrNextLevel());
  });
}

void LevelCompleteController::Exit() {
  // Cleared first, so a hide or state change still pending from ChangeToNextState does nothing.
  entered_ = false;
  UIPanelAnimation* panel = panelAnimation.get();
  const float hide = panel ? panel->HideDuration() : 0.0f;
  if (panel) panel->Hide();
  const int entry = entry_;
  engine::Ref<LevelCompleteController> self(this);
  auto deactivate = [self, entry] {
    LevelCompleteController* screen = self.get();
    // If the screen is entered again while its panel is hiding, the raised entry number keeps this
    // late call from switching off the new visit.
    if (screen && !screen->entered_ && screen->entry_ == entry)
      screen->gameObject().SetActive(false);
  };
  // The delay runs on the game manager, not on the screen being closed. When the manager is
  // missing or inactive, the screen goes off at once.
  GameManager* gm = GameManager::Instance();
  if (gm && gm->gameObject().activeInHierarchy())
    Utils::DelayedAction(gm, hide, deactivate);
  else
    deactivate();
}

// Switches off without the closing animation. Clearing entered_ also silences pending callbacks,
// so the entry number need not change.
void LevelCompleteController::Disable() {
  entered_ = false;
  gameObject().SetActive(false);
}

}  // namespace game
