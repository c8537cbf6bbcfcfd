/*
 * Runs the level-complete state from entry to the player's choice. Entering stores the next level
 * index, fills in the reward texts and starts a routine that opens the panel and then the mission
 * list. Both buttons go through one input gate; Next pays at once, the double offer only on the
 * video's answer. The reward is not kept in a field but worked out again for the texts and for
 * each payment, so the level has to stay current until the coins are paid.
 */
#include "game/screens/LevelCompleteController.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInputBlocker.h"
#include "engine/util/Random.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/IActiveMissions.h"
#include "game/core/IMissionsPanel.h"
#include "game/core/IResultScreenSounds.h"
#include "game/core/MathUtils.h"
#include "game/economy/CoinManager.h"
#include "game/puzzle/Level.h"
#include "game/ui/UICoinBlast.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIWorldPosition.h"

namespace game {

// Integer division drops the rest: at three worms a coin, 20 worms give 6 coins, while 5 worms or
// none give 1.
int LevelCompleteController::CoinReward(int totalWormCount) {
  const int reward = totalWormCount / GameSettings::LEVEL_COMPLETE_WORM_COUNT_PER_COIN;
  return reward < 2 ? 1 : reward;
}

int LevelCompleteController::GetCurrentLevelWormCoinCount() const {
  GameManager* gm = GameManager::Instance();
  Level* level = gm ? gm->CurrentLevel().get() : nullptr;
  return CoinReward(level ? level->TotalWormCount() : 0);
}

std::string LevelCompleteController::GetCurrentLevelResourceID() {
  const int completed = GameManager::PlayerLevel() - 1;
  // Rounding up puts levels 26 to 50 under one id, level_050.
  return fmt::format("level_{:03d}", MathUtils::CeilToMultiple(completed, RESOURCE_ID_STEP));
}

// Counts the choices, draws among them and then steps over the stored index, so no second draw is
// needed. With 13 levels and 11 stored, two choices remain from 10 on: a draw of 0 gives 10, a
// draw of 1 gives 11, which moves on to 12.
int LevelCompleteController::DrawReplayIndex(int stored, int levelCount, engine::Random& random) {
  auto choicesFrom = [&](int first) {
    const int inRange = std::max(levelCount - first, 0);
    return inRange - (stored >= first && stored < levelCount ? 1 : 0);
  };
  int first = REPLAY_FIRST_INDEX;
  // A short list has no replay range of its own: every level but the last one replayed.
  if (choicesFrom(first) < 1) first = 0;
  int index = first + random.Range(0, choicesFrom(first));
  if (stored >= first && index >= stored) ++index;
  return index;
}

void LevelCompleteController::UpdateLevelIndex(int levelCount) {
  // DrawReplayIndex needs at least two levels. A shorter list, or missing settings passed in as 0,
  // leaves the stored index alone.
  if (levelCount < 2) return;
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store) return;
  const int stored = store->GetInt(LEVEL_INDEX_KEY, 0);
  // The player level has already been raised past the completed level.
  const int next = GameManager::PlayerLevel() - 1;
  // The list counts from 0: with 50 levels, player level 50 stores 49, and player level 51 is the
  // first to draw a replay.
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
  // A component set in the scene that does not implement the interface is passed over like an
  // unset one.
  if (auto* panel = dynamic_cast<IMissionsPanel*>(missionsUIManager.get())) return panel;
  return gameObject().GetComponentInChildren<IMissionsPanel>(true);
}

void LevelCompleteController::ToggleInteractable(bool interactable) {
  interactable_ = interactable;
  if (engine::ui::UIInputBlocker* blocker = raycaster_.get()) blocker->SetBlocked(!interactable);
}

// Input goes off before the caller pays, so a second press during the wait to leave pays nothing.
bool LevelCompleteController::TakeChoice() {
  if (!interactable_) return false;
  ToggleInteractable(false);
  return true;
}

UIPanelAnimation* LevelCompleteController::Panel() const {
  return panelAnimation.get();
}

void LevelCompleteController::Enter() {
  BeginEntry();
  // A choice made on an earlier visit left input off.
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
  co_await engine::Seconds{panel ? panel->ShowDuration() : 0.0f};
  // Looked up again: the list may have gone while the panel opened.
  if (IMissionsPanel* list = Missions()) co_await list->ActivateRoutine(0.0f);
}

void LevelCompleteController::PayLevelCoins(const engine::Transform& from, int count) {
  const std::string id = GetCurrentLevelResourceID();
  // Both ways pay under the same id; the return keeps the coins from being credited twice.
  if (UICoinBlast* blast = UICoinBlast::Instance()) {
    blast->DoBlast(ResourceItemType::LevelComplete, id, UIWorldPosition::Of(from), count,
                   UICoinBlast::BLAST_RADIUS);
    return;
  }
  // Without the effect the coins still reach the wallet.
  engine::log::Error("LEVEL_COMPLETE::: No coin blast in the scene; {} coins are credited at once",
                     count);
  if (CoinManager* coins = CoinManager::Instance())
    coins->AddCoin(count, ResourceItemType::LevelComplete, id);
}

void LevelCompleteController::Blast(const engine::Ref<engine::ui::Text>& from, int count) {
  PayLevelCoins(from ? from->transform() : transform(), count);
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
  // The request alone pays nothing; OnRewardedAd does that on the answer.
  RequestRewardedVideo(DOUBLE_COIN_RV_PLACEMENT);
}

void LevelCompleteController::OnRewardedAd(TideRVResult result) {
  // The callback holds the paid case: a reward of 6 becomes one blast of 12, in place of the
  // single reward and not on top of it.
  AnswerRewardedAd(result, [this] {
    // The mission list is not told of doubled coins.
    Blast(doubleBtnCoinText, GetCurrentLevelWormCoinCount() * 2);
    ChangeToNextState(CONTINUE_DELAY);
  });
}

void LevelCompleteController::ChangeToNextState(float delay) {
  // The flag asks for the home screen and is set outside the test's control group.
  HideThenLeave(delay, !ABTestManager::HomeScreenTest.IsControlGroup());
}

}  // namespace game
