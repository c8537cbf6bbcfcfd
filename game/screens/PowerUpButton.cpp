/*
 * Turns presses into uses of one power-up and keeps the button's display in step with coins and
 * charges. Initialize subscribes to coin, charge and restart events, and the first two redraw the
 * button through UpdateUI. OnButtonClick tries a charge, then coins, then an ad; the first two
 * activate the power-up and start CooldownRoutine, while a successful ad only adds charges for a
 * later press. Each entry into play clears the cooldown, or hides the button on a challenge level.
 */
#include "game/screens/PowerUpButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteFactory.h"
#include "engine/ui/Text.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/powerups/PowerUp.h"
#include "game/screens/PowerUpIntroScreen.h"
#include "game/services/TideWrapper.h"
#include "game/ui/NoInternetUI.h"

namespace game {
namespace {

// Calls SetActive only on a real change, so UpdateUI can run often without switching objects
// needlessly.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
  if (object && object->activeSelf() != on) object->SetActive(on);
}

}  // namespace

void PowerUpButton::Initialize() {
  // Without a power-up initialized_ stays false, so a later call can still do the setup.
  if (initialized_ || !powerUp) return;
  // Refreshed before the subscription below, so this first update does not call back into
  // UpdateUI.
  powerUp->UpdateChargeCount();
  engine::Ref<PowerUpButton> self(this);
  if (CoinManager* coins = CoinManager::Instance())
    coinSub_ = coins->OnCoinCountChange().Subscribe(
        [self](int64_t) {
          if (self) self->UpdateUI();
        },
        this);
  chargeSub_ = powerUp->OnChargeCountChanged.Subscribe(
      [self] {
        if (self) self->UpdateUI();
      },
      this);
  if (EventHub* hub = EventHub::Instance())
    restartSub_ = hub->OnRestartLevel.AddListener(
        [self] {
          if (self) self->OnRestartLevel();
        },
        0, this);
  if (unlockLevelText)
    unlockLevelText->SetText("Level " + std::to_string(powerUp->RequiredLevel()));
  if (iconImage) iconImage->SetSprite(engine::ui::SpriteFactory::Default().Get(powerUp->Icon()));
  if (button)
    button->onClick.AddListener(
        [self] {
          if (self) self->OnButtonClick();
        },
        this);
  if (cooldownImg) cooldownImg->SetFillAmount(0.0f);
  initialized_ = true;
}

void PowerUpButton::OnEnable() {
  if (initialized_) UpdateUI();
}

void PowerUpButton::OnDestroy() {
  coinSub_.Reset();
  chargeSub_.Reset();
  restartSub_.Reset();
}

bool PowerUpButton::IsUnlocked() const {
  return powerUp && GameManager::PlayerLevel() >= powerUp->RequiredLevel();
}

int64_t PowerUpButton::GetCurrentPrice() const {
  return powerUp ? powerUp->GetCurrentPrice() : 0;
}

// Without a coin manager nothing is affordable, so a press with no charges goes on to the ad.
bool PowerUpButton::CanAfford() const {
  CoinManager* coins = CoinManager::Instance();
  return coins && coins->CanPay(GetCurrentPrice());
}

float PowerUpButton::CooldownFill() const {
  return cooldownImg ? cooldownImg->fillAmount() : 0.0f;
}

// Keeps the button's copy of the count and the power-up's equal.
void PowerUpButton::SetCurrentLevelBoughtCount(int count) {
  currentLevelBoughtCount_ = count;
  if (powerUp) powerUp->SetCurrentLevelBoughtCount(count);
}

void PowerUpButton::UpdateUI() {
  if (!powerUp) return;
  if (!initialized_) Initialize();
  const bool unlocked = IsUnlocked();
  const bool affordable = CanAfford();
  const int charges = powerUp->GetChargeCount();
  const bool charged = charges > 0;
  if (priceText) priceText->SetText(std::to_string(GetCurrentPrice()));
  if (counterText) counterText->SetText(std::to_string(charges));
  // The four conditions exclude each other, so exactly one of price, counter, ad badge and lock is
  // asked to show. With 2 charges the counter wins even if the coins would suffice; with 0 charges
  // and too few coins the ad badge shows.
  Show(priceObj, unlocked && !charged && affordable);
  Show(counterObj, unlocked && charged);
  Show(adIcon, unlocked && !charged && !affordable);
  Show(lockObj, !unlocked);
}

void PowerUpButton::OnGameStateInitialize(GameStateController*) {
  if (!gameObject().activeSelf()) gameObject().SetActive(true);
  Initialize();
}

void PowerUpButton::OnEnterGameState(GameStateController*) {
  if (!powerUp) return;
  GameManager* manager = GameManager::Instance();
  Level* level = manager ? manager->CurrentLevel().get() : nullptr;
  if (level && level->IsChallengeLevel()) {
    gameObject().SetActive(false);
    return;
  }
  // Needed after a challenge level, which left the button hidden.
  gameObject().SetActive(true);
  currentLevelBoughtCount_ = powerUp->GetCurrentLevelBoughtCount();
  // CooldownRoutine waits while this flag is set, so one left over from the last level could hold
  // the next cooldown at full.
  powerUp->IsBeingUsed = false;
  ResetCooldown();
  UpdateUI();
  ShowIntroduction();
}

void PowerUpButton::ShowIntroduction() {
  if (IsUnlocked() && !powerUp->IntroShown()) {
    // Marked at the request: an app closed with the pop-up open does not ask again.
    powerUp->MarkIntroShown();
    if (PowerUpIntroScreen* intro = PowerUpIntroScreen::Instance()) {
      engine::Ref<engine::GameObject> hint = clickTutorial;
      // The hint appears only once the pop-up is closed, so the two do not overlap.
      intro->ShowIntro(powerUp, [hint] { Show(hint, true); });
    }
  } else {
    Show(clickTutorial, false);
  }
}

void PowerUpButton::OnButtonClick() {
  if (!powerUp || !GameManager::IsInPlayingState()) return;
  Show(clickTutorial, false);
  if (isInCooldown_ || !IsUnlocked()) return;
  const bool charged = powerUp->GetChargeCount() > 0;
  // Asked only when the press would spend something; an ad can be requested even if the power-up
  // has nothing to do now, since its charges are kept.
  if (charged || CanAfford()) {
    // Nothing to do now (no worm to hint): nothing is spent.
    if (!powerUp->CanActivate()) return;
  }
  if (charged) {
    powerUp->Activate();
    powerUp->RemoveCharge(1);
    StartCooldown();
    return;
  }
  if (CanAfford()) {
    // Not tested for null, because CanAfford is true only when the manager exists.
    CoinManager* coins = CoinManager::Instance();
    // A refused payment ends the press before the count rises or the power-up activates.
    if (!coins->TryPay(GetCurrentPrice(), ResourceItemType::PowerUp, powerUp->AnalyticID())) return;
    SetCurrentLevelBoughtCount(powerUp->GetCurrentLevelBoughtCount() + 1);
    powerUp->Activate();
    UpdateUI();
    StartCooldown();
    return;
  }
  // One request at a time; further presses are ignored until OnRewardedAd clears the flag, which
  // it does for every result.
  if (waitingForAd_) return;
  waitingForAd_ = true;
  engine::Ref<PowerUpButton> self(this);
  TideWrapper::ShowRewardedVideo(powerUp->AnalyticID() + AD_PLACEMENT_SUFFIX,
                                 [self](TideRVResult result) {
                                   if (self) self->OnRewardedAd(result);
                                 });
}

void PowerUpButton::OnRewardedAd(TideRVResult result) {
  waitingForAd_ = false;
  switch (result) {
    case TideRVResult::Success:
      powerUp->AddCharge(AD_CHARGES);
      break;
    case TideRVResult::NoInternet:
      if (NoInternetUI* ui = NoInternetUI::Instance()) ui->ShowPanel();
      break;
    case TideRVResult::Fail:
    case TideRVResult::NotAvailable:
      break;
  }
}

void PowerUpButton::OnRestartLevel() {
  SetCurrentLevelBoughtCount(0);
}

void PowerUpButton::StartCooldown() {
  // Stops a cooldown still running, so that two routines never write the same fill.
  StopRoutine(cooldown_);
  cooldown_ = StartRoutine(CooldownRoutine());
}

void PowerUpButton::ResetCooldown() {
  StopRoutine(cooldown_);
  if (cooldownImg) cooldownImg->SetFillAmount(0.0f);
  // A stopped routine does not reach its own last lines, so the flag and the fill are reset here.
  isInCooldown_ = false;
}

// Holds the fill at 1 for at least a frame and for as long as the power-up is in use, then drains
// it over Cooldown() seconds. With a cooldown of 4, one second of draining leaves 3 / 4 = 0.75. A
// last frame longer than the time left is clamped to 0.
engine::Routine PowerUpButton::CooldownRoutine() {
  isInCooldown_ = true;
  const float cooldown = powerUp->Cooldown();
  float remaining = cooldown;
  if (cooldownImg) cooldownImg->SetFillAmount(1.0f);
  co_await engine::NextFrame{};
  while (powerUp->IsBeingUsed) co_await engine::NextFrame{};
  while (remaining > 0.0f) {
    remaining -= engine::Time::deltaTime();
    if (cooldownImg)
      cooldownImg->SetFillAmount(cooldown > 0.0f ? std::max(remaining, 0.0f) / cooldown : 0.0f);
    co_await engine::NextFrame{};
  }
  if (cooldownImg) cooldownImg->SetFillAmount(0.0f);
  isInCooldown_ = false;
}

}  // namespace game
