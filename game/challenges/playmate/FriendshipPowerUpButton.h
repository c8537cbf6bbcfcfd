#pragma once
// One character's button in the Playmate party: name, progress towards the
// character's target count and its power-up. A full bar turns it READY; one
// second later (the icon and the bar frame move aside) a tap uses the
// power-up without spending a charge. The chest character draws its power-up
// from the game's collection at each use; the gift character's power-up sends
// progress to the other buttons (FriendshipParty listens to it).
//
// Plain state on game time: the owner calls Tick with the frame's game time,
// and a view reads the state to draw it.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace game {

class PowerUp;
struct FriendshipPowerUpConfig;

class FriendshipPowerUpButton {
 public:
  static constexpr const char* READY_TEXT = "READY";
  // The chest opens this long after the tap and draws then.
  static constexpr float CHEST_DRAW_AT = 1.8f;
  static constexpr float CHEST_OPEN_DURATION = 1.5f;
  static constexpr float CHEST_CLOSE_DURATION = 0.7f;
  // The gift pictures: down and up, across to the others, back.
  static constexpr float GIFT_ANIMATION_DURATION = 1.8f;
  static constexpr float READY_MOVE_DELAY = 0.5f;
  static constexpr float BUBBLE_DURATION = 0.3f + 1.5f + 0.2f;

  float animationDuration = 0.5f;  // icon and bar frame moving aside when ready

  void Initialize(const FriendshipPowerUpConfig& config);
  void SetPlayerName(std::string name) { playerName_ = std::move(name); }
  void SetPowerUp(PowerUp* powerUp) { powerUp_ = powerUp; }

  // Adds progress; nothing once ready or full. Reaching (or passing) the
  // target makes the button ready.
  void UpdateProgress(int count);
  void ResetProgress();
  // The tap: only while ready, tappable and not yet activated.
  void OnPowerUpButtonClicked();
  void Tick(float dt);
  // A friend's thank-you bubble next to this button.
  void ShowThankYou() { bubbles_.push_back(0.0f); }

  const std::string& PlayerName() const { return playerName_; }
  PowerUp* GetPowerUp() const { return powerUp_; }
  const FriendshipPowerUpConfig* Config() const { return config_; }
  std::string ProgressText() const;
  float Progress() const;  // 0 to 1, for the bar
  int CurrentCount() const { return currentCount_; }
  int TargetCount() const { return targetCount_; }
  bool IsReady() const { return isReady_; }
  bool IsActivated() const { return isActivated_; }
  bool IsTappable() const { return tappable_; }
  bool IsRandom() const { return isRandom_; }
  bool IsGift() const { return isGift_; }
  // Seconds since the button turned ready (0 while not ready), for the banner and glow.
  float ReadyAge() const { return readyAge_; }
  // While the chest is open (its drawn power-up shows); while gift pictures fly.
  bool ChestOpen() const { return chestOpen_; }
  bool GiftAnimating() const { return giftLeft_ > 0.0f; }
  // Ages of the thank-you bubbles still shown.
  const std::vector<float>& Bubbles() const { return bubbles_; }

  // Draws the chest's power-up; the default is uniform over the game's
  // collection with the engine's shared random numbers.
  std::function<PowerUp*()> drawPowerUp;
  engine::Event<FriendshipPowerUpButton*> OnPowerUpUsed;

 private:
  void MarkAsReady();
  void ActivatePowerUp();
  PowerUp* DrawChestPowerUp();

  const FriendshipPowerUpConfig* config_ = nullptr;
  std::string playerName_;
  PowerUp* powerUp_ = nullptr;
  int targetCount_ = 1;
  int currentCount_ = 0;
  bool isRandom_ = false;
  bool isGift_ = false;
  bool isReady_ = false;
  bool isActivated_ = false;
  bool isFull_ = false;
  bool tappable_ = false;
  float readyAge_ = 0.0f;
  // The use running after a tap: its clock, and what is still to happen.
  bool using_ = false;
  float useAge_ = 0.0f;
  bool chestDrawn_ = false;
  bool chestOpen_ = false;
  float giftLeft_ = 0.0f;
  float activateAt_ = 0.0f;
  std::vector<float> bubbles_;
};

// One worm icon per double release used from a Playmate button; the icons go
// as the power-up uses up whole activations.
class DoubleReleaseCounter {
 public:
  void ShowDoubleReleaseCounter() {
    shown_ = true;
    ++icons_;
  }
  // With no icon, or as many releases as icons, the whole counter hides;
  // otherwise that many icons go, and the counter hides when none is left.
  void HideWorm(int releaseCount);
  void Hide() {
    shown_ = false;
    icons_ = 0;
  }
  bool IsShown() const { return shown_; }
  int IconCount() const { return icons_; }

 private:
  bool shown_ = false;
  int icons_ = 0;
};

}  // namespace game
