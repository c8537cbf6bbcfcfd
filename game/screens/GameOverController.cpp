/*
 * Handles two ways of losing a level. GameOverController fades its group in or out at once,
 * reveals its items one by one and passes the player's choice on as a state change.
 * MisclickGameOverController offers a retry for a life or more moves for coins, and keeps
 * choiceTaken_ so that one showing accepts one choice.
 */
#include "game/screens/GameOverController.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/IGameStateManager.h"
#include "game/core/Vibration.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/puzzle/Level.h"

namespace game {
namespace {

Level* CurrentLevel() {
  GameManager* manager = GameManager::Instance();
  return manager ? manager->CurrentLevel().get() : nullptr;
}

}  // namespace

// ---- GameOverController ----

void GameOverController::InitializeSpecific() {
  gameObject().SetActive(false);
}

void GameOverController::Enter() {
  gameObject().SetActive(true);
  ToggleCanvasGroup(true);
}

void GameOverController::Exit() {
  gameObject().SetActive(false);
  ToggleCanvasGroup(false);
}

void GameOverController::ToggleCanvasGroup(bool isShown) {
  engine::ui::CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  group->SetAlpha(isShown ? 1.0f : 0.0f);
  group->SetBlocksRaycasts(isShown);
  // Alpha alone would leave an invisible group catching taps, so raycasts and interaction are
  // switched with it.
  group->SetInteractable(isShown);
}

void GameOverController::Reveal(int index) {
  // OnEnable schedules three reveals whatever the list's length, so an index past the end is
  // ignored; with two items the third call does nothing.
  if (index >= static_cast<int>(sequenceItems.size())) return;
  engine::ui::Image* item = sequenceItems[index].get();
  if (!item) return;
  item->gameObject().SetActive(true);
  engine::Tweens::PunchScale(item->gameObject().transform(), glm::vec3(punch), showDuration, 1,
                             1.0f);
}

// Every showing starts a fresh reveal, from all items hidden.
void GameOverController::OnEnable() {
  // A sequence left from an earlier showing could otherwise reveal items just after they are
  // hidden below.
  onEnableSequence.Kill();
  for (auto& item : sequenceItems)
    if (engine::ui::Image* image = item.get()) image->gameObject().SetActive(false);
  onEnableSequence = engine::Tweens::NewSequence(this);
  for (int i = 0; i < 3; ++i)
    onEnableSequence.InsertCallback(showInterval * static_cast<float>(i), [this, i] { Reveal(i); });
}

// Unlike OnRetryButton, this takes no life.
void GameOverController::OnReplayButton() {
  if (EventHub* hub = EventHub::Instance()) hub->OnRestartLevel.InvokeEvent();
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::LevelLoading);
}

void GameOverController::OnBoughtExtraMove() {
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::Playing);
}

// ---- MisclickGameOverController ----

int64_t MisclickGameOverController::PlayOnPrice(int boughtCount) {
  // The price doubles with each purchase: 600, 1200, 2400, and 4800 after three. The result is
  // held at the int maximum, so the cast in GetPlayOnPrice cannot overflow. The early return for
  // large counts also keeps the shift itself within 64 bits.
  constexpr int64_t kMax = std::numeric_limits<int>::max();
  if (boughtCount <= 0) return PLAY_ON_BASE_PRICE;
  if (boughtCount >= 22) return kMax;  // 600 << 22 passes the int range
  return std::min(PLAY_ON_BASE_PRICE << boughtCount, kMax);
}

int MisclickGameOverController::GetPlayOnPrice() const {
  Level* level = CurrentLevel();
  // Without a level the count is taken as 0, which gives the base price.
  return static_cast<int>(PlayOnPrice(level ? level->ExtraMoveBoughtCount() : 0));
}

void MisclickGameOverController::Enter() {
  // The flag must be cleared on entry, or the choice from the last showing would block both
  // buttons.
  choiceTaken_ = false;
  gameObject().SetActive(true);
  UpdatePlayButton();
  CheckButtonActive();
}

void MisclickGameOverController::Exit() {
  gameObject().SetActive(false);
}

void MisclickGameOverController::UpdatePlayButton() {
  const int price = GetPlayOnPrice();
  if (playOnCoinText) playOnCoinText->SetText(std::to_string(price));
  CoinManager* coins = CoinManager::Instance();
  if (playOnButton) playOnButton->SetInteractable(coins && coins->CanPay(price));
}

// The two buttons stand in for each other: with a price of 1200, 1200 coins show the play-on
// button and 1199 show the disabled one. A missing CoinManager counts as not covered.
void MisclickGameOverController::CheckButtonActive() {
  CoinManager* coins = CoinManager::Instance();
  const bool covered = coins && coins->CoinCount() >= GetPlayOnPrice();
  if (playDisabledButton) {
    playDisabledButton->gameObject().SetActive(!covered);
    playDisabledButton->SetInteractable(false);
  }
  if (playOnButton) playOnButton->gameObject().SetActive(covered);
}

void MisclickGameOverController::OnRetryButton() {
  if (choiceTaken_) return;
  // Set before anything else happens, so a second tap cannot take another life.
  choiceTaken_ = true;
  if (LivesManager* lives = LivesManager::Instance()) lives->LoseLife();
  if (EventHub* hub = EventHub::Instance()) hub->OnRestartLevel.InvokeEvent();
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::LevelLoading);
}

void MisclickGameOverController::OnPlayOnButton() {
  if (choiceTaken_) return;
  Level* level = CurrentLevel();
  CoinManager* coins = CoinManager::Instance();
  if (!level || !coins) return;
  // The price is worked out again at the tap. A refused payment returns with choiceTaken_ still
  // false, so the player can still retry or try to pay again.
  if (!coins->TryPay(GetPlayOnPrice(), ResourceItemType::Extra, PLAY_ON_RESOURCE_ID)) return;
  choiceTaken_ = true;
  // The moves are added before the state changes, so play resumes with them already counted.
  level->AddMoveCount(PLAY_ON_MOVE_COUNT);
  if (IGameStateManager* manager = StateManager()) manager->ChangeState(GameState::Playing);
}

}  // namespace game
