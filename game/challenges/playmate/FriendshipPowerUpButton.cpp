/*
 * Takes one button through filling up, waiting, being used and starting again, with every delay
 * measured by the frame times given to Tick. UpdateProgress counts up to the target and
 * MarkAsReady restarts the ready clock; Tick then unlocks the tap. The tap either activates the
 * power-up at once or sets activateAt_, which Tick compares with the use clock. A successful
 * activation empties the button and then raises OnPowerUpUsed.
 */
#include "game/challenges/playmate/FriendshipPowerUpButton.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/util/Random.h"
#include "game/challenges/playmate/FriendshipCharacters.h"
#include "game/puzzle/powerups/PowerUp.h"
#include "game/puzzle/powerups/PowerUpCollection.h"

namespace game {

void FriendshipPowerUpButton::Initialize(const FriendshipPowerUpConfig& config) {
  // Only the address is kept, so the config must outlive the button.
  config_ = &config;
  playerName_ = config.playerName;
  targetCount_ = config.targetCount;
  currentCount_ = 0;
  isRandom_ = config.IsChest();
  isGift_ = config.IsGift();
  // The chest keeps its last draw until it draws again.
  if (!isRandom_) {
    SetPowerUp(config.powerUp);
    engine::log::Info("[{}: power up set to {}]", playerName_,
                      powerUp_ ? powerUp_->Name() : std::string("none"));
  }
  ResetProgress();
}

void FriendshipPowerUpButton::UpdateProgress(int count) {
  // isReady_ stays set until the activation ends in ResetProgress, so progress arriving while the
  // button waits or is in use is dropped, not saved for the next round.
  if (isReady_ || isFull_) return;
  currentCount_ += count;
  if (currentCount_ < targetCount_) {
    tappable_ = false;
    return;
  }
  MarkAsReady();
  isFull_ = true;
}

void FriendshipPowerUpButton::MarkAsReady() {
  isReady_ = true;
  tappable_ = false;
  readyAge_ = 0.0f;
}

void FriendshipPowerUpButton::ResetProgress() {
  currentCount_ = 0;
  isReady_ = isActivated_ = isFull_ = false;
  tappable_ = false;
  readyAge_ = 0.0f;
  // Clearing using_ also cancels a use that is still running. The power-up and the thank-you
  // bubbles survive a reset.
  using_ = chestOpen_ = chestDrawn_ = false;
  giftLeft_ = 0.0f;
}

std::string FriendshipPowerUpButton::ProgressText() const {
  if (isReady_) return READY_TEXT;
  if (currentCount_ == 0) return fmt::format("0/{}", targetCount_);
  return fmt::format("{}/{}", currentCount_, targetCount_);
}

float FriendshipPowerUpButton::Progress() const {
  if (isReady_) return 1.0f;
  return std::clamp(static_cast<float>(currentCount_) / static_cast<float>(targetCount_), 0.0f,
                    1.0f);
}

void FriendshipPowerUpButton::OnPowerUpButtonClicked() {
  if (!isReady_ || isActivated_ || !tappable_) return;
  isActivated_ = true;
  tappable_ = false;
  using_ = true;
  useAge_ = 0.0f;
  if (isRandom_) {
    // Counted from the tap: 1.8 + 1.5 + 0.7 = 4.0 seconds for the chest, 1.8 for the gift. Other
    // power-ups activate inside this call.
    activateAt_ = CHEST_DRAW_AT + CHEST_OPEN_DURATION + CHEST_CLOSE_DURATION;
  } else if (isGift_) {
    giftLeft_ = GIFT_ANIMATION_DURATION;
    activateAt_ = GIFT_ANIMATION_DURATION;
  } else {
    activateAt_ = 0.0f;
    ActivatePowerUp();
  }
}

PowerUp* FriendshipPowerUpButton::DrawChestPowerUp() {
  if (drawPowerUp) return drawPowerUp();
  auto all = PowerUpCollection::Shared().PowerUps();
  if (all.empty()) return nullptr;
  return all[static_cast<size_t>(engine::Random::Shared().Range(0, static_cast<int>(all.size())))]
      .get();
}

void FriendshipPowerUpButton::Tick(float dt) {
  for (float& age : bubbles_) age += dt;
  std::erase_if(bubbles_, [](float age) { return age >= BUBBLE_DURATION; });
  if (isReady_ && !isActivated_) {
    // With the default animationDuration the tap unlocks after 0.5 + 0.5 = 1 second.
    readyAge_ += dt;
    // Frame times summed in floats fall short of round numbers by a hair.
    if (!tappable_ && readyAge_ + 1e-4f >= READY_MOVE_DELAY + animationDuration) tappable_ = true;
  }
  if (giftLeft_ > 0.0f) giftLeft_ = std::max(0.0f, giftLeft_ - dt);
  if (!using_) return;
  useAge_ += dt;
  if (isRandom_ && !chestDrawn_ && useAge_ >= CHEST_DRAW_AT) {
    chestDrawn_ = chestOpen_ = true;
    SetPowerUp(DrawChestPowerUp());
    // A drawn gift plays its pictures from the chest before it closes.
    if (powerUp_ && powerUp_->AnalyticID() == FriendshipPowerUpConfig::GIFT_ID) {
      giftLeft_ = GIFT_ANIMATION_DURATION;
      // Moves the end from 4.0 to 5.8 seconds. The closing time below is derived from activateAt_,
      // so it moves too, from 3.3 to 5.1.
      activateAt_ += GIFT_ANIMATION_DURATION;
    }
  }
  if (chestOpen_ && useAge_ >= activateAt_ - CHEST_CLOSE_DURATION) chestOpen_ = false;
  if (useAge_ >= activateAt_) ActivatePowerUp();
}

void FriendshipPowerUpButton::ActivatePowerUp() {
  // Cleared first so that the next Tick does not activate again.
  using_ = false;
  if (!powerUp_) {
    engine::log::Error("{} power up null bn!!!!", playerName_);
    return;
  }
  // Free: Activate raises the controllers' event and reports the use; no charge goes.
  powerUp_->Activate();
  // Reset before the event, so listeners find an empty button and progress they add to it counts.
  ResetProgress();
  OnPowerUpUsed(this);
}

void DoubleReleaseCounter::HideWorm(int releaseCount) {
  if (icons_ == 0 || releaseCount == icons_) {
    Hide();
    return;
  }
  // Three icons and two releases leave one; five releases are clamped to none, and a negative
  // count removes nothing.
  icons_ = std::max(0, icons_ - std::max(0, releaseCount));
  if (icons_ == 0) Hide();
}

}  // namespace game
