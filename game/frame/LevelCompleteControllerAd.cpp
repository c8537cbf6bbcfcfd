/*
 * Runs the level-complete screen that also has a progression display and two footers, of which the
 * one without the piggy bank is shown. Coin reward, level index and resource id come from
 * LevelCompleteController's static methods, so both screens follow the same rules. Taps are gated
 * by two canvas group flags: interactable waits for the panel to open, and blocksRaycasts falls
 * when a choice is taken. Paying, hiding and the state change then follow, guarded by an entry
 * number against callbacks from an earlier visit.
 */
#include "game/frame/LevelCompleteControllerAd.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/economy/CoinManager.h"
#include "game/frame/ABTestManager.h"
#include "game/frame/GameManager.h"
#include "game/frame/GameSettings.h"
#include "game/frame/IActiveMissions.h"
#include "game/frame/IGameStateManager.h"
#include "game/frame/IMissionsPanel.h"
#include "game/frame/IProgressionScreen.h"
#include "game/frame/LevelCompleteController.h"
#include "game/frame/ResultScreenUtils.h"
#include "game/frame/UICoinBlast.h"
#include "game/frame/UIPanelAnimation.h"
#include "game/frame/UIWorldPosition.h"
#include "game/frame/Utils.h"
#include "game/puzzle/Level.h"
#include "game/services/TideWrapper.h"

namespace game {

int LevelCompleteControllerAd::PiggyBankCoinCount(int coinReward) {
  // Half the level's reward, rounded down but at least 1: 7 gives 3, and 1 gives 1.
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
  // Enter writes the reward to this text and Blast starts from this position, so both are set
  // before the first entry and must belong to the footer switched on below.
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
  // Gives null when the field is unset or its object is of another kind; EnterRoutine then leaves
  // the progression step out.
  return dynamic_cast<IProgressionScreen*>(progressionScreen.get());
}

void LevelCompleteControllerAd::ToggleInteractable(bool interactable) {
  // Touches only blocksRaycasts. The interactable flag belongs to the opening sequence, so
  // unlocking after an ad does not disturb it.
  if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->SetBlocksRaycasts(interactable);
}

bool LevelCompleteControllerAd::TakeChoice() {
  engine::ui::CanvasGroup* group = canvasGroup.get();
  // Both flags must be on: a tap is refused while the panel is opening and again once a choice has
  // been made.
  if (group && (!group->blocksRaycasts() || !group->interactable())) return false;
  ToggleInteractable(false);
  return true;
}

void LevelCompleteControllerAd::Enter() {
  // Callbacks hold the number they were made under, so raising it cancels those of the previous
  // visit.
  ++entry_;
  entered_ = true;
  gameObject().SetActive(true);
  if (engine::ui::CanvasGroup* group = canvasGroup.get()) {
    // Restores what the last visit's TakeChoice turned off; without this the buttons would stay
    // dead on every later entry.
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
  // An opening routine from the last visit could otherwise turn interactable on before this panel
  // has opened.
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
  // From here on TakeChoice accepts a tap. The group is fetched after the wait, as it may have
  // gone in the meantime.
  if (engine::ui::CanvasGroup* group = canvasGroup.get()) group->SetInteractable(true);
  IProgressionScreen* progression = Progression();
  float missionDelay = 0.0f;
  if (progression) {
    progression->Activate();
    // The mission list is given the progression's duration as its delay, so it follows that
    // display; with no progression the delay stays 0.
    missionDelay = progression->Duration();
  }
  if (IMissionsPanel* list = Missions()) co_await list->ActivateRoutine(missionDelay);
}

void LevelCompleteControllerAd::Blast(int count) {
  const std::string id = LevelCompleteController::GetCurrentLevelResourceID();
  if (UICoinBlast* blast = UICoinBlast::Instance()) {
    // Coins start from the shown footer's marker whichever button was pressed, or from the screen
    // itself when no marker is set.
    engine::GameObject* from = regularCoinPosition_.get();
    const glm::vec3 position = UIWorldPosition::Of(from ? from->transform() : transform());
    blast->DoBlast(ResourceItemType::LevelComplete, id, position, count, UICoinBlast::BLAST_RADIUS);
    return;
  }
  engine::log::Error("LEVEL_COMPLETE::: No coin blast in the scene; {} coins are credited at once",
                     count);
  if (CoinManager* coins = CoinManager::Instance())
    coins->AddCoin(count, ResourceItemType::LevelComplete, id);
}

void LevelCompleteControllerAd::OnNextButton() {
  if (!TakeChoice()) return;
  Blast(GetCurrentLevelWormCoinCount());
  // The control group goes straight to level loading; the other players may be sent to the home
  // screen.
  RequestAfter(CONTINUE_DELAY, !ABTestManager::HomeScreenTest.IsControlGroup());
}

void LevelCompleteControllerAd::OnDoubleButton() {
  if (!TakeChoice()) return;
  // The screen may be destroyed before the ad answers; the Ref lets the callback find that out and
  // drop the result.
  engine::Ref<LevelCompleteControllerAd> self(this);
  TideWrapper::ShowRewardedVideo(LevelCompleteController::DOUBLE_COIN_RV_PLACEMENT,
                                 [self](TideRVResult result) {
                                   if (LevelCompleteControllerAd* screen = self.get())
                                     screen->OnRewardedAd(result);
                                 });
}

void LevelCompleteControllerAd::OnRewardedAd(TideRVResult result) {
  switch (result) {
    case TideRVResult::Success:
      Blast(GetCurrentLevelWormCoinCount() * 2);
      // False leads to level loading in either test group, so a doubled reward never goes by way
      // of the home screen, unlike Next.
      RequestAfter(CONTINUE_DELAY, false);
      break;
    case TideRVResult::NoInternet:
      ResultScreenUtils::ShowNoInternet();
      // The choice is handed back, so the player can ask for the ad again or take the plain
      // reward.
      ToggleInteractable(true);
      break;
    case TideRVResult::Fail:
    case TideRVResult::NotAvailable:
      ToggleInteractable(true);
      break;
  }
}

// Hides the panel so that it finishes as the state changes: a delay of 2 s with a hide of 0.5 s
// starts hiding at 1.5 s. The clamp to 0 covers a hide longer than the delay.
void LevelCompleteControllerAd::RequestAfter(float delay, bool homeScreenVariant) {
  const int entry = entry_;
  // Checked when each callback fires, not when it is scheduled, so leaving the screen in between
  // stops both the hide and the state change.
  auto stillHere = [this, entry] { return entered_ && entry_ == entry; };
  // Closed by the change of state, as on the plain screen.
  const float hide = panelAnimation ? panelAnimation->HideDuration() : 0.0f;
  ResultScreenUtils::AfterRealTime(this, std::max(delay - hide, 0.0f), [this, stillHere] {
    if (stillHere() && panelAnimation) panelAnimation->Hide();
  });
  ResultScreenUtils::AfterRealTime(this, delay, [this, stillHere, homeScreenVariant] {
    if (!stillHere()) return;
    // The manager is looked up when the delay ends, and without one no change is requested.
    if (IGameStateManager* manager = StateManager())
      manager->ChangeState(homeScreenVariant ? ResultScreenUtils::HomeScreenOrNextLevel()
                                             : GameState::LevelLoading);
  });
}

void LevelCompleteControllerAd::Exit() {
  // Must come before the delayed switch-off, which acts only while entered_ is false.
  entered_ = false;
  UIPanelAnimation* panel = panelAnimation.get();
  const float hide = panel ? panel->HideDuration() : 0.0f;
  if (panel) panel->Hide();
  const int entry = entry_;
  engine::Ref<LevelCompleteControllerAd> self(this);
  auto deactivate = [self, entry] {
    LevelCompleteControllerAd* screen = self.get();
    // A re-entry during the hide raises entry_ and sets entered_, and either one stops this call
    // from switching the new visit off.
    if (screen && !screen->entered_ && screen->entry_ == entry)
      screen->gameObject().SetActive(false);
  };
  GameManager* gm = GameManager::Instance();
  // An active game manager carries the delay so the hide can play out. Without one nothing would
  // run it, so the object is switched off directly.
  if (gm && gm->gameObject().activeInHierarchy())
    Utils::DelayedAction(gm, hide, deactivate);
  else
    deactivate();
}

void LevelCompleteControllerAd::Disable() {
  // Pending callbacks see this and stop. A switch-off still waiting from Exit may run as well, but
  // it only repeats the line below.
  entered_ = false;
  gameObject().SetActive(false);
}

}  // namespace game
