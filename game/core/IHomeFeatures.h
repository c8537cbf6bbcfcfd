#pragma once
// The economy features the home screen's side buttons show and open, and the
// challenge-failed screen's ad flag that the home screen clears on entry.
// Their subsystems implement them on components; a button whose feature is
// not in the scenes stays hidden.
#include <chrono>
#include <functional>

#include "engine/core/Event.h"

namespace game {

class IDailyReward {
 public:
  virtual ~IDailyReward() = default;
  virtual bool IsRewardAvailable() const = 0;
  // Until the next reward.
  virtual std::chrono::seconds TimeLeft() const = 0;
  virtual void Open() = 0;
  // Raised when a reward is claimed.
  virtual engine::Event<>& OnRewardClaimed() = 0;
};

class IPiggyBank {
 public:
  virtual ~IPiggyBank() = default;
  virtual int CurrentCoins() const = 0;
  virtual int CurrentGoal() const = 0;
  // 0..1.
  virtual float CurrentProgress() const = 0;
  // The claim panel when the goal is reached, else the coins-for-an-ad panel.
  virtual void ShowFullPanelAnim() = 0;
  virtual engine::Event<int>& OnCoinCountUpdated() = 0;
};

class IWinStreak {
 public:
  virtual ~IWinStreak() = default;
  virtual int CurrentStreak() const = 0;
  virtual bool HasShield() const = 0;
  // Until the streak's window closes.
  virtual std::chrono::seconds TimeLeft() const = 0;
  // Counting (unlocked and started); its side button shows only then.
  virtual bool IsInitialized() const { return true; }
};

class IChallengeFailedScreen {
 public:
  virtual ~IChallengeFailedScreen() = default;
  virtual void SetAdWatched(bool watched) = 0;
};

// The shop and the special offer, opened from the home screen.
class IShop {
 public:
  virtual ~IShop() = default;
  virtual void Open() = 0;
};

class ISpecialOffer {
 public:
  virtual ~ISpecialOffer() = default;
  virtual void Open() = 0;
};

}  // namespace game
