/*
 * Carries a press on the level-fail screen to one of three ends: more moves and back to Playing, a
 * restart through LevelLoading, or the buy-a-life pop-up. Enter picks the panel and dresses the
 * extra-move button; the choice buttons then pass TakeChoice, which shuts the input, before
 * anything is spent. Grant is the shared end of the paid paths, while Close and GiveUp serve the
 * refusals. lifeBought_ links the pop-up's two callbacks, so that a purchase and the closing after
 * it do not both act.
 */
#include "game/screens/LevelFailController.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIInputBlocker.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/core/RefSetters.h"
#include "game/core/SavedNumbers.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RefillLives.h"
#include "game/puzzle/Level.h"
#include "game/screens/ResultScreenSeams.h"
#include "game/screens/ResultScreenUtils.h"
#include "game/ui/UIPanelAnimation.h"
#include "game/ui/UIStyle.h"

namespace game {
namespace {

// Null without a game manager or a current level; callers must check it.
Level* CurrentLevel() {
  GameManager* gm = GameManager::Instance();
  return gm ? gm->CurrentLevel().get() : nullptr;
}

}  // namespace

// Doubles by shifting: 0 bought gives 600, 1 gives 1200, 3 gives 4800. From 22 on, 600 x 2^22 =
// 2,516,582,400 no longer fits an int and the price stays at the int maximum.
int LevelFailController::ExtraMovePrice(int boughtCount) {
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  if (boughtCount <= 0) return EXTRA_MOVE_BASE_PRICE;
  // Bounds the shift count. Up to 30 the shifted value still fits 64 bits, so the comparison with
  // the maximum below is exact.
  if (boughtCount >= 31) return static_cast<int>(kMax);
  return static_cast<int>(std::min<int64_t>(int64_t{EXTRA_MOVE_BASE_PRICE} << boughtCount, kMax));
}

int LevelFailController::GetExtraMovePrice() const {
  Level* level = CurrentLevel();
  return ExtraMovePrice(level ? level->ExtraMoveBoughtCount() : 0);
}

int LevelFailController::StoredRewardCount() {
  return SavedNumbers::ReadInt("LevelFailController", EXTRA_MOVE_REWARD_KEY, 0, 0,
                               std::numeric_limits<int>::max());
}

void LevelFailController::AddExtraMove() {
  if (Level* level = CurrentLevel()) level->AddMoveCount(EXTRA_MOVE_COUNT);
}

bool LevelFailController::CoinVariant() const {
  return !ABTestManager::ExtraMoveCoinTest.IsControlGroup();
}

UIPanelAnimation* LevelFailController::Panel() const {
  return outOfMovesAnimation.get();
}

void LevelFailController::InitializeSpecific() {
  graphicRaycaster_ = GetComponent<engine::ui::UIInputBlocker>();
  if (extraMoveCountText)
    extraMoveCountText->SetText("+" + std::to_string(EXTRA_MOVE_COUNT) + " MOVES");
  gameObject().SetActive(false);
}

// The flag is kept even when there is no blocker component, so TakeChoice still refuses a second
// press.
void LevelFailController::ToggleInteractable(bool interactable) {
  interactable_ = interactable;
  if (engine::ui::UIInputBlocker* blocker = graphicRaycaster_.get())
    blocker->SetBlocked(!interactable);
}

// The gate for the choice buttons: the first press gets true and closes it, and later ones get
// false until ToggleInteractable(true) opens it again.
bool LevelFailController::TakeChoice() {
  if (!Entered() || !interactable_) return false;
  ToggleInteractable(false);
  return true;
}

void LevelFailController::RestartLevel() {
  if (EventHub* hub = EventHub::Instance()) hub->OnRestartLevel.InvokeEvent();
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::LevelLoading);
}

void LevelFailController::Enter() {
  lifeBought_ = false;
  BeginEntry();
  ToggleInteractable(true);
  LivesManager* lives = LivesManager::Instance();
  // A missing lives manager counts as having lives, so the out-of-moves panel is shown.
  if (lives && lives->CurrentLives() <= 0)
    ShowLivesPanel();
  else
    ShowOutOfMovesPanel();

  const int stored = StoredRewardCount();
  if (extraInstanceCountText) extraInstanceCountText->SetText(std::to_string(stored));
  SetActive(extraMoveInstanceCountObj, stored > 0);
  // The button shows one offer, in the order the press handler follows. With 2 stored rewards it
  // shows the count only; with none, coins if the variant can cover the price, else the video.
  bool offersVideo = stored == 0;
  if (!CoinVariant()) {
    SetActive(extraMoveCoinGo, false);
  } else {
    const int price = GetExtraMovePrice();
    CoinManager* coins = CoinManager::Instance();
    const bool covered = coins && coins->CanPay(price);
    offersVideo = stored == 0 && !covered;
    SetActive(extraMoveCoinGo, stored == 0 && covered);
    if (extraMoveCoinCountText) extraMoveCoinCountText->SetText(std::to_string(price));
  }
  SetActive(extraMoveAdIcon, offersVideo);
  if (engine::ui::Image* body = extraMoveButtonImage.get())
    body->SetColor(offersVideo ? UIStyle::kOffer : UIStyle::kGo);

  // The control group gets the button that costs a life, the variant the one that restarts without
  // taking one.
  const bool lifeControl = ABTestManager::LifeTest.IsControlGroup();
  if (giveUpPlayButton) giveUpPlayButton->gameObject().SetActive(lifeControl);
  if (restartButton) restartButton->gameObject().SetActive(!lifeControl);
}

void LevelFailController::Exit() {
  EndEntry();
  // A restart leaves the panel up until now; marked closed, it opens with its
  // animation at the next entry.
  if (UIPanelAnimation* panel = outOfMovesAnimation.get(); panel && panel->IsShown()) panel->Hide();
  gameObject().SetActive(false);
}

void LevelFailController::ShowOutOfMovesPanel() {
  if (UIPanelAnimation* panel = outOfMovesAnimation.get()) panel->Show();
}

void LevelFailController::OnAdExtraMoveButton() {
  if (!TakeChoice()) return;
  // The count and the price are read again at the press, not taken over from what Enter displayed.
  const int stored = StoredRewardCount();
  if (stored > 0) {
    Grant();
    if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
      store->SetInt(EXTRA_MOVE_REWARD_KEY, stored - 1);
    return;
  }
  const int price = GetExtraMovePrice();
  CoinManager* coins = CoinManager::Instance();
  // The video is the fallback for the control group and for a balance below the price. Input stays
  // off while the answer is awaited.
  if (!CoinVariant() || !coins || !coins->CanPay(price)) {
    RequestRewardedVideo(EXTRA_MOVE_RV_PLACEMENT);
    return;
  }
  // A payment can still be refused after CanPay agreed; input is then given back, or the player
  // would be stuck on the screen.
  if (coins->TryPay(price, ResourceItemType::Extra, EXTRA_MOVE_RESOURCE_ID))
    Grant();
  else
    ToggleInteractable(true);
}

void LevelFailController::OnRewardedAd(TideRVResult result) {
  // An answer that comes after the screen was left grants nothing.
  if (!Entered()) return;
  AnswerRewardedAd(result, [this] { Grant(); });
}

// Reached from a stored reward, a coin payment or a paid video. It settles no cost itself, so the
// caller has to. Input is shut here too, because the video path does not come through TakeChoice.
void LevelFailController::Grant() {
  ToggleInteractable(false);
  if (UIPanelAnimation* panel = outOfMovesAnimation.get()) panel->Hide();
  // Without a level the screen still goes back to play.
  AddExtraMove();
  AfterThisEntry(PanelHideDuration(), [this] {
    if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::Playing);
  });
}

// Tries coins directly, without looking at stored rewards or the test group. A refused payment
// ends like the close button.
void LevelFailController::OnKeepPlayButton() {
  if (!TakeChoice()) return;
  CoinManager* coins = CoinManager::Instance();
  if (coins && coins->TryPay(GetExtraMovePrice(), ResourceItemType::Extra, EXTRA_MOVE_RESOURCE_ID))
    Grant();
  else
    Close();
}

void LevelFailController::OnCloseButton() {
  if (!TakeChoice()) return;
  Close();
}

void LevelFailController::Close() {
  if (ABTestManager::LifeTest.IsControlGroup()) {
    GiveUp();
    return;
  }
  // The variant restarts without taking a life.
  if (UIPanelAnimation* panel = outOfMovesAnimation.get()) panel->Hide();
  // The event goes out at once and only the state change waits for the panel. RestartLevel is not
  // used here because it raises the event together with the change.
  if (EventHub* hub = EventHub::Instance()) hub->OnRestartLevel.InvokeEvent();
  AfterThisEntry(PanelHideDuration(), [this] {
    if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::LevelLoading);
  });
}

void LevelFailController::OnGiveUpButton() {
  if (!TakeChoice()) return;
  GiveUp();
}

void LevelFailController::GiveUp() {
  // On the game manager, so that leaving the screen does not stop it.
  GameManager* gm = GameManager::Instance();
  // An inactive game manager is passed over, and the routine then runs on this controller.
  if (gm && gm->gameObject().activeInHierarchy())
    gm->StartRoutine(GiveUpRoutine());
  else
    StartRoutine(GiveUpRoutine());
}

// Has no wait of its own: it runs to the end in one go, and the delayed restart is left to
// AfterThisEntry.
engine::Routine LevelFailController::GiveUpRoutine() {
  ToggleInteractable(false);
  LivesManager* lives = LivesManager::Instance();
  if (lives) lives->LoseLife();
  if (auto& notify = ResultScreenSeams::Get().notifyLoseLifeLeave) notify(false);
  if (UIPanelAnimation* panel = outOfMovesAnimation.get()) panel->Hide();
  // Lives are counted after the loss: going from 2 to 1 restarts the level, going from 1 to 0
  // opens the pop-up.
  if (lives && lives->CurrentLives() <= 0)
    ShowLivesPanel();
  else
    AfterThisEntry(PanelHideDuration(), [this] { RestartLevel(); });
  co_return;
}

void LevelFailController::ShowLivesPanel() {
  // Cleared for each showing, or an earlier purchase would make OnRefillLivesScreenClosed ignore
  // this closing.
  lifeBought_ = false;
  if (UIPanelAnimation* panel = outOfMovesAnimation.get()) panel->gameObject().SetActive(false);
  RefillLives* refill = RefillLives::Instance();
  if (!refill) {
    engine::log::Info("LEVEL_FAIL::: No buy-a-life pop-up in the scene; it counts as closed");
    OnRefillLivesScreenClosed();
    return;
  }
  // The callbacks hold a Ref and test it when called, so an answer arriving after the controller
  // is gone does nothing.
  engine::Ref<LevelFailController> self(this);
  refill->Show(
      [self] {
        if (LevelFailController* screen = self.get()) screen->OnLifeBought();
      },
      [self] {
        if (LevelFailController* screen = self.get()) screen->OnRefillLivesScreenClosed();
      });
}

void LevelFailController::OnLifeBought() {
  if (!Entered()) return;
  // Set before the delay starts, so a closing reported within those 0.3 seconds does not choose a
  // second way out.
  lifeBought_ = true;
  AfterThisEntry(LIFE_RESTART_DELAY, [this] { RestartLevel(); });
}

void LevelFailController::OnRefillLivesScreenClosed() {
  // A bought life restarts through OnLifeBought.
  if (!Entered() || lifeBought_) return;
  LivesManager* lives = LivesManager::Instance();
  if (lives && lives->CurrentLives() > 0) {
    // A life came back while the pop-up was open: the player chooses again.
    ShowOutOfMovesPanel();
    // Needed after a give-up, whose press had turned the input off.
    ToggleInteractable(true);
    return;
  }
  // Player level 11 goes to the home screen or next level; level 10 falls through and restarts
  // even with no life left.
  if (GameManager::PlayerLevel() > HOME_SCREEN_AFTER_LEVEL) {
    if (IGameStateManager* manager = StateManager())
      manager->ChangeState(ResultScreenUtils::HomeScreenOrNextLevel());
    return;
  }
  AfterThisEntry(LIFE_RESTART_DELAY, [this] { RestartLevel(); });
}

void LevelFailController::OnRestartButton() {
  if (!TakeChoice()) return;
  // The panel goes when the state machine leaves the screen.
  AfterThisEntry(PanelHideDuration(), [this] { RestartLevel(); });
}

}  // namespace game
