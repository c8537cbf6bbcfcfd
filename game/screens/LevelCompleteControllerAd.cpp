/*
 * Runs the level-complete screen with a progression bar, borrowing the reward rule, the level
 * index and the coin payment from LevelCompleteController's static methods. Two switches of one
 * canvas group gate the taps: interactable is turned on once the panel has opened, and ray
 * blocking is turned off by a choice. The entry routine opens the panel, then starts the bar, then
 * the mission list. Next pays the plain reward at once; the double offer pays twice that on the
 * video's answer.
 */
#include "game/screens/LevelCompleteControllerAd.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/IActiveMissions.h"
#include "game/core/IMissionsPanel.h"
#include "game/core/IProgressionScreen.h"
#include "game/puzzle/Level.h"
#include "game/screens/LevelCompleteController.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {

// Halving drops the remainder, and the result never goes below 1: 7 coins give 3, while 2 and 1
// both give 1.
int LevelCompleteControllerAd::PiggyBankCoinCount(int coinReward) {
  return coinReward < 2 ? 1 : coinReward / 2;
}

int LevelCompleteControllerAd::GetCurrentLevelWormCoinCount() const {
  GameManager* gm = GameManager::Instance();
  Level* level = gm ? gm->CurrentLevel().get() : nullptr;
  return LevelCompleteController::CoinReward(level ? level->TotalWormCount() : 0);
}

int LevelCompleteControllerAd::GetCurrentLevelPiggyBankCoinCount() const {
  return PiggyBankCoinCount(GetCurrentLevelWormCoinCount());
}

void LevelCompleteControllerAd::InitializeSpecific() {
  if (GameManager* gm = GameManager::Instance()) gameSettings_ = gm->GetGameSettings();
  // The reward text and the blast's origin belong to the footer switched on below; using another
  // footer means changing both.
  regularCoinText_ = noPiggyCoinText;
  regularCoinPosition_ = noPiggyCoinPos;
  if (engine::GameObject* piggy = piggyVariantFooterContainer.get()) piggy->SetActive(false);
  if (engine::GameObject* plain = noPiggyVariantFooterContainer.get()) plain->SetActive(true);
  gameObject().SetActive(false);
}

IMissionsPanel* LevelCompleteControllerAd::Missions() const {
  if (auto* panel = dynamic_cast<IMissionsPanel*>(missionsUIManager.get())) return panel;
  return gameObject().GetComponentInChildren<IMissionsPanel>(true);
}

IProgressionScreen* LevelCompleteControllerAd::Progression() const {
  return dynamic_cast<IProgressionScreen*>(progressionScreen.get());
}

// Only ray blocking changes here. Interactable stays as the entry routine left it, so turning
// blocking back on is enough to accept presses again.
void LevelCompleteControllerAd::ToggleInteractable(bool interactable) {
  if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->SetBlocksRaycasts(interactable);
}

bool LevelCompleteControllerAd::TakeChoice() {
  engine::ui::CanvasGroup* group = canvasGroup.get();
  // Both switches are asked, so a press that arrives before the panel has opened is refused even
  // though Enter has already turned ray blocking on.
  if (group && (!group->blocksRaycasts() || !group->interactable())) return false;
  ToggleInteractable(false);
  return true;
}

UIPanelAnimation* LevelCompleteControllerAd::Panel() const {
  return panelAnimation.get();
}

void LevelCompleteControllerAd::Enter() {
  BeginEntry();
  if (engine::ui::CanvasGroup* group = canvasGroup.get()) {
    group->SetBlocksRaycasts(true);
    // Taps wait for the panel to have opened.
    group->SetInteractable(false);
  }
  LevelCompleteController::UpdateLevelIndex(
      gameSettings_ ? static_cast<int>(gameSettings_->LevelDatas().size()) : 0);
  if (engine::ui::RectTransform* rect = mainRect.get())
    rect->SetSizeWithCurrentAnchors(
        engine::ui::RectTransform::Axis::Vertical,
        GameManager::PlayerLevel() < LevelCompleteController::MISSION_HEIGHT_LEVEL
            ? mainRectBaseHeight
            : mainRectMissionHeight);
  const int reward = GetCurrentLevelWormCoinCount();
  if (piggyBankCoinText) piggyBankCoinText->SetText(std::to_string(PiggyBankCoinCount(reward)));
  if (regularCoinText_) regularCoinText_->SetText(std::to_string(reward));
  if (nextBtnCoinText) nextBtnCoinText->SetText(std::to_string(reward));
  if (doubleBtnCoinText) doubleBtnCoinText->SetText(std::to_string(reward * 2));
  // A routine still waiting from an earlier entry would open the taps before this panel has
  // opened.
  StopRoutine(enterRoutine_);
  enterRoutine_ = StartRoutine(EnterRoutine());
}

engine::Routine LevelCompleteControllerAd::EnterRoutine() {
  UIPanelAnimation* panel = panelAnimation.get();
  if (panel) panel->Show();
  if (IMissionsPanel* missions = Missions())
    if (auto* active = engine::FindObjectOfType<IActiveMissions>())
      missions->UpdateHeight(active->ActiveMissionCount());
  co_await engine::Seconds{panel ? panel->ShowDuration() : 0.0f};
  if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->SetInteractable(true);
  // The bar is looked up after the wait. Its duration becomes the mission list's delay, which is 0
  // without a bar.
  IProgressionScreen* progression = Progression();
  float missionDelay = 0.0f;
  if (progression) {
    progression->Activate();
    missionDelay = progression->Duration();
  }
  if (IMissionsPanel* list = Missions()) co_await list->ActivateRoutine(missionDelay);
}

void LevelCompleteControllerAd::Blast(int count) {
  // Without a position object the coins start at the screen's own transform.
  engine::GameObject* from = regularCoinPosition_.get();
  LevelCompleteController::PayLevelCoins(from ? from->transform() : transform(), count);
}

void LevelCompleteControllerAd::OnNextButton() {
  if (!TakeChoice()) return;
  Blast(GetCurrentLevelWormCoinCount());
  HideThenLeave(CONTINUE_DELAY, !ABTestManager::HomeScreenTest.IsControlGroup());
}

void LevelCompleteControllerAd::OnDoubleButton() {
  if (!TakeChoice()) return;
  RequestRewardedVideo(LevelCompleteController::DOUBLE_COIN_RV_PLACEMENT);
}

void LevelCompleteControllerAd::OnRewardedAd(TideRVResult result) {
  AnswerRewardedAd(result, [this] {
    // The reward is worked out again from the current level, so that level must still be in place;
    // a reward of 6 pays 12 in one blast.
    Blast(GetCurrentLevelWormCoinCount() * 2);
    // The doubled claim always goes on to the next level.
    HideThenLeave(CONTINUE_DELAY, false);
  });
}

}  // namespace game
