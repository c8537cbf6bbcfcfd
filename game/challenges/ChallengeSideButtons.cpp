/*
 * Shows, hides and fills the two side buttons as the game state they listen to initializes, enters
 * and exits. The challenge button recounts the open challenges on entry, while the wheel button
 * also redraws whenever the wheel reports a changed count. Both Start and OnGameStateInitialize of
 * the wheel button try to subscribe, and the first to find a wheel does it.
 */
#include "game/challenges/ChallengeSideButtons.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/challenges/ChallengeLevel.h"
#include "game/challenges/LuckyWheel.h"
#include "game/core/ABTestManager.h"
#include "game/core/GameManager.h"

namespace game {

bool ChallengeSideButton::IsOffered() {
  return GameManager::PlayerLevel() > ChallengeLevel::LAST_LEVEL_WITHOUT &&
         !ABTestManager::ChallengeTest.IsControlGroup();
}

void ChallengeSideButton::OnGameStateInitialize(GameStateController*) {
  gameObject().SetActive(IsOffered());
}

void ChallengeSideButton::OnEnterGameState(GameStateController*) {
  if (!IsOffered()) return;
  gameObject().SetActive(true);
  // Unlocking comes before the count, so challenges opened by the level just reached are in the
  // badge.
  ChallengeLevel::UnlockReached(GameManager::PlayerLevel());
  CountChallengeLevel();
}

void ChallengeSideButton::OnExitGameState(GameStateController*) {
  if (engine::GameObject* badge = levelCount.get()) badge->SetActive(false);
}

void ChallengeSideButton::OnButton() {
  if (ChallengeLevel* menu = ChallengeLevel::Instance()) menu->Open();
}

void ChallengeSideButton::CountChallengeLevel() {
  const int n = ChallengeLevel::CountOpenChallenges();
  // With none open the badge is hidden, though its text is still set to 0.
  if (engine::GameObject* badge = levelCount.get()) badge->SetActive(n > 0);
  if (auto* text = levelCountText.get()) text->SetText(std::to_string(n));
}

void LuckyWheelSideButton::Start() {
  // Follows the wheel also where no state controller introduces it.
  if (changed_.Active()) return;
  if (LuckyWheel* wheel = LuckyWheel::Instance()) {
    engine::Ref<LuckyWheelSideButton> self(this);
    changed_ = wheel->OnLevelCountChanged.Subscribe(
        [self] {
          if (self) self->UpdateProgress();
        },
        this);
  }
  UpdateProgress();
}

void LuckyWheelSideButton::OnGameStateInitialize(GameStateController*) {
  gameObject().SetActive(GameManager::PlayerLevel() > ChallengeLevel::LAST_LEVEL_WITHOUT &&
                         LuckyWheel::Instance() != nullptr);
  // An active subscription is kept, as a second one would run UpdateProgress twice for each
  // change.
  if (LuckyWheel* wheel = LuckyWheel::Instance(); wheel && !changed_.Active()) {
    engine::Ref<LuckyWheelSideButton> self(this);
    changed_ = wheel->OnLevelCountChanged.Subscribe(
        [self] {
          if (self) self->UpdateProgress();
        },
        this);
  }
  UpdateProgress();
}

void LuckyWheelSideButton::OnEnterGameState(GameStateController*) {
  // Only switches the button on; hiding it is left to OnGameStateInitialize.
  if (GameManager::PlayerLevel() > ChallengeLevel::LAST_LEVEL_WITHOUT && LuckyWheel::Instance())
    gameObject().SetActive(true);
  UpdateProgress();
}

void LuckyWheelSideButton::OnButton() {
  if (LuckyWheel* wheel = LuckyWheel::Instance()) wheel->OpenWheel();
}

void LuckyWheelSideButton::UpdateProgress() {
  LuckyWheel* wheel = LuckyWheel::Instance();
  const int n = wheel ? wheel->CurrentLevelCount() : 0;
  if (auto* t = progressText.get())
    t->SetText(fmt::format("{}/{}", n, LuckyWheel::TotalLevelCount));
  // Both counts turn to float first, as integer division would give 0 until the wheel is full: 2
  // of 5 fills 0.4.
  if (auto* img = progressImg.get())
    img->SetFillAmount(static_cast<float>(n) / static_cast<float>(LuckyWheel::TotalLevelCount));
}

}  // namespace game
