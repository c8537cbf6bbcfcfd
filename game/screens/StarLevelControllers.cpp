/*
 * Shows the result of a finished level and turns button taps into state changes. On a win, Enter
 * shows the panel and, after a delay, feeds the moves left into the points bar; the next button
 * then picks the following state. On a loss, giving up and playing on share one flag, so whichever
 * goes ahead first blocks the other until Enter clears it. Prices double with each extra-move
 * purchase counted by the current level.
 */
#include "game/screens/StarLevelControllers.h"

#include <algorithm>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/core/IGameStateManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/economy/RefillLives.h"
#include "game/puzzle/Level.h"
#include "game/screens/InfiniteProgressBar.h"
#include "game/screens/LevelCompleteController.h"
#include "game/ui/UIPanelAnimation.h"

namespace game {
namespace {

Level* CurrentLevel() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->CurrentLevel().get() : nullptr;
}

int BoughtCount() {
  Level* level = CurrentLevel();
  return level ? level->ExtraMoveBoughtCount() : 0;
}

// base x 2^n, held at the int range.
int Doubled(int64_t base, int n) {
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  if (n <= 0) return static_cast<int>(base);
  // Returning the cap here keeps the shift below in range; both base prices pass the int range
  // well before 30 doublings.
  if (n >= 30) return static_cast<int>(kMax);
  // The shift is done in 64 bits so the result can pass the int range before it is cut: 600 with n
  // = 21 gives 1258291200, while n = 22 would give 2516582400 and returns 2147483647.
  return static_cast<int>(std::min(base << n, kMax));
}

}  // namespace

// ---- StarLevelCompleteController ----

void StarLevelCompleteController::InitializeSpecific() {
  gameObject().SetActive(false);
}

void StarLevelCompleteController::Enter() {
  gameObject().SetActive(true);
  GameManager* gm = GameManager::Instance();
  const GameSettings* settings = gm ? gm->GetGameSettings() : nullptr;
  LevelCompleteController::UpdateLevelIndex(
      settings ? static_cast<int>(settings->LevelDatas().size()) : 0);
  if (UIPanelAnimation* panel = uiPanelAnimation.get()) panel->Show();
  if (InfiniteProgressBar* bar = progressBar.get()) bar->Initialize();
  // The lambda captures nothing on purpose: a coroutine copies its parameters into its own frame,
  // while captures would die with the temporary lambda at the end of this statement. The Ref is
  // tested after the wait because the controller may be gone by then.
  StartRoutine([](engine::Ref<StarLevelCompleteController> self, float delay) -> engine::Routine {
    co_await engine::RealSeconds{delay};
    if (self) self->AddMovesLeft();
  }(engine::Ref<StarLevelCompleteController>(this), progressBarDelay));
}

void StarLevelCompleteController::AddMovesLeft() {
  Level* level = CurrentLevel();
  if (InfiniteProgressBar* bar = progressBar.get(); bar && level)
    bar->AddPoints(level->MovesLeft());
}

// The C key adds the moves left again: a shortcut for trying the bar.
void StarLevelCompleteController::Update() {
  if (engine::Input::GetKeyDown(engine::Key::C)) AddMovesLeft();
}

// Taps in any other state are ignored. The control group goes straight to the next load; the
// others do so only below player level 3, so level 2 loads and level 3 goes to the home screen.
void StarLevelCompleteController::OnNextButton() {
  if (GameManager::State() != GameState::LevelCompleted) return;
  IGameStateManager* manager = StateManager();
  if (!manager) return;
  if (ABTestManager::MisclickTest.IsControlGroup())
    manager->ChangeState(GameState::LevelLoading);
  else
    manager->ChangeState(GameManager::PlayerLevel() >= 3 ? GameState::HomeScreen
                                                         : GameState::LevelLoading);
}

void StarLevelCompleteController::Exit() {
  if (UIPanelAnimation* panel = uiPanelAnimation.get()) panel->Hide();
}

void StarLevelCompleteController::Disable() {
  gameObject().SetActive(false);
}

// ---- StarLevelFailController ----

void StarLevelFailController::InitializeSpecific() {
  if (!uiPanelAnimation) uiPanelAnimation = GetComponentInChildren<UIPanelAnimation>();
  if (engine::ui::Button* close = refillLivesCloseButton.get())
    close->onClick.AddListener([this] { OnRefillLivesCloseButton(); }, this);
}

void StarLevelFailController::Enter() {
  givingUp_ = false;
  if (UIPanelAnimation* panel = uiPanelAnimation.get()) panel->Show();
  if (engine::GameObject* banner = failText.get()) banner->SetActive(false);
}

void StarLevelFailController::Disable() {
  if (UIPanelAnimation* panel = uiPanelAnimation.get()) panel->Hide();
}

void StarLevelFailController::OnGiveUpButton() {
  if (givingUp_) return;
  LivesManager* lives = LivesManager::Instance();
  // With no life left the flag stays clear, so the fail screen's buttons still work after the
  // panel has been opened. Without a lives manager the give-up goes ahead.
  if (lives && lives->CurrentLives() <= 0) {
    ShowRefillLivesUI();
    return;
  }
  // Set before the routine starts, since the banner leaves two seconds in which another tap could
  // arrive.
  givingUp_ = true;
  StartRoutine(LevelFailAnimationRoutine());
}

engine::Routine StarLevelFailController::LevelFailAnimationRoutine() {
  Disable();
  if (engine::GameObject* banner = failText.get()) banner->SetActive(true);
  co_await engine::Seconds{FAIL_BANNER_DURATION};
  if (engine::GameObject* banner = failText.get()) banner->SetActive(false);
  // The life is taken only after the banner, once the load has been asked for, and even when there
  // is no state manager.
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::LevelLoading);
  if (LivesManager* lives = LivesManager::Instance()) lives->LoseLife();
}

void StarLevelFailController::ShowRefillLivesUI() {
  engine::GameObject* panel = refillLivesUI.get();
  if (!panel) return;
  panel->SetActive(true);
  if (auto* animation = panel->GetComponent<UIPanelAnimation>()) animation->Show();
}

void StarLevelFailController::OnRefillLivesCloseButton() {
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::HomeScreen);
}

void StarLevelFailController::OnPlayOnButton() {
  if (givingUp_) return;
  Level* level = CurrentLevel();
  CoinManager* coins = CoinManager::Instance();
  // Checked before paying, so no coins are taken when there is no level to receive the moves.
  if (!level || !coins) return;
  if (!coins->TryPay(GetPlayOnPrice(), ResourceItemType::Extra, PLAY_ON_RESOURCE_ID)) return;
  // Set only after a successful payment: a refused one leaves both choices open, while a paid one
  // cannot be charged twice or followed by a give-up in the same showing.
  givingUp_ = true;
  level->AddMoveCount(PLAY_ON_MOVE_COUNT);
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::Playing);
}

void StarLevelFailController::OnRefillLivesButton() {
  if (RefillLives* refill = RefillLives::Instance()) refill->Show(nullptr, nullptr);
}

// Uses the same counter as the play-on price, the extra moves bought, not lives bought: two
// purchases make it 400.
int StarLevelFailController::GetRefillLivesPrice() const {
  return Doubled(REFILL_LIVES_BASE_PRICE, BoughtCount());
}

int StarLevelFailController::GetPlayOnPrice() const {
  return Doubled(PLAY_ON_BASE_PRICE, BoughtCount());
}

}  // namespace game
