/*
 * Shows two first-use overlays and records in the key-value store that they were shown. The hand's
 * overlay waits for the first activation of its asset, stays while the asset is marked as in use
 * and then switches its object off. The hint's overlay listens to game state changes, starts one
 * routine that waits for enough worms to leave, and is taken down by a press of the button. Both
 * write their flag when the content appears, not when it is dismissed, so an overlay cut short
 * doesn't come back.
 */
#include "game/puzzle/powerups/PowerUpTutorials.h"

#include "engine/core/GameObject.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/util/Random.h"
#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/powerups/PowerUp.h"

namespace game {
namespace {

// Without a store the flag reads as 0, which means not shown yet, and StoreFlag then writes
// nothing.
int StoredFlag(const char* key) {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  return store ? store->GetInt(key, 0) : 0;
}

void StoreFlag(const char* key) {
  if (engine::KeyValueStore* store = engine::KeyValueStore::Instance()) store->SetInt(key, 1);
}

}  // namespace

// ---- the hand's ----

void WormPickTutorial::Start() {
  if (content) content->SetActive(false);
  if (StoredFlag(PREF_KEY) != 0) {
    gameObject().SetActive(false);
    return;
  }
  if (!handPowerUp) return;
  engine::Ref<WormPickTutorial> self(this);
  activate_ = handPowerUp->OnActivate.Subscribe(
      [self] {
        if (self) self->Show();
      },
      this);
}

void WormPickTutorial::Show() {
  if (content) content->SetActive(true);
  StoreFlag(PREF_KEY);
  // Ends the subscription, so later activations in the same scene don't show the overlay again.
  activate_.Reset();
  StartRoutine(WaitRoutine());
}

engine::Routine WormPickTutorial::WaitRoutine() {
  // The hand may set IsBeingUsed after this listener has run. Waiting one frame keeps the loop
  // from reading the old false and closing the overlay at once.
  co_await engine::NextFrame{};
  while (handPowerUp && handPowerUp->IsBeingUsed) co_await engine::NextFrame{};
  gameObject().SetActive(false);
}

void WormPickTutorial::OnDestroy() {
  // The asset outlives the scene.
  activate_.Reset();
}

// ---- the hint button's ----

void HintButtonClickTutorial::OnEnable() {
  // This subscription lasts until OnDestroy, so enabling the component again must not add a second
  // one.
  if (!state_.Active()) {
    engine::Ref<HintButtonClickTutorial> self(this);
    state_ = GameManager::OnGameStateChange().Subscribe(
        [self](GameState) {
          if (self) self->OnStateChange();
        },
        this);
  }
  if (StoredFlag(SHOWN_PREF_KEY) != 0 || isActivated_ || !button) return;
  engine::Ref<HintButtonClickTutorial> self(this);
  click_ = button->onClick.Subscribe(
      [self] {
        if (self) self->Hide();
      },
      this);
  isActivated_ = true;
}

// Also works in the middle of the routine: stopping it keeps the pointer from appearing after the
// button was pressed. Disabling the component makes OnStateChange ignore later changes.
void HintButtonClickTutorial::Hide() {
  click_.Reset();
  isActivated_ = false;
  StopRoutine(show_);
  show_ = {};
  SetEnabled(false);
  if (tutorialObj) tutorialObj->SetActive(false);
  if (content) content->SetActive(false);
}

void HintButtonClickTutorial::OnStateChange() {
  // The listener stays subscribed while the component is disabled, so the enabled state has to be
  // tested here.
  if (!enabled() || GameManager::State() != GameState::Playing) return;
  if (StoredFlag(SHOWN_PREF_KEY) != 0) return;
  if (!powerUp || GameManager::PlayerLevel() < powerUp->RequiredLevel()) return;
  GameManager* manager = GameManager::Instance();
  Level* level = manager ? manager->CurrentLevel().get() : nullptr;
  if (!level || level->IsChallengeLevel()) return;
  StartShowRoutine();
}

void HintButtonClickTutorial::StartShowRoutine() {
  // Never set back, so repeated returns to play don't start a second routine.
  if (started_) return;
  started_ = true;
  show_ = StartRoutine(ShowRoutine());
}

engine::Routine HintButtonClickTutorial::ShowRoutine() {
  if (content) content->SetActive(false);
  while (true) {
    GameManager* manager = GameManager::Instance();
    Level* level = manager ? manager->CurrentLevel().get() : nullptr;
    if (!level) co_return;
    // The integer division comes first: 20 worms give 20 / 5 * 4 = 16, and 23 also give 16, so
    // with 23 the wait ends once 7 have gone.
    if (level->CurrentWormCount() <= level->TotalWormCount() / 5 * 4) break;
    if (content) content->SetActive(false);
    co_await engine::NextFrame{};
  }
  co_await engine::Seconds{engine::Random::Shared().Range(0.2f, 1.0f)};
  if (content) content->SetActive(true);
  StoreFlag(SHOWN_PREF_KEY);
  co_await engine::Seconds{0.3f};
  if (tutorialObj) tutorialObj->SetActive(true);
  // Makes IsShowing false: it reports the running routine, not the visible pointer.
  show_ = {};
}

void HintButtonClickTutorial::OnDestroy() {
  click_.Reset();
  state_.Reset();
}

}  // namespace game
