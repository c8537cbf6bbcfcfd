#pragma once
// A small goal that pays coins (gems in the currency variant for its own
// flag) once. Its keys in the key-value store start with its title, so
// every mission of the list has its own title. A kind says what its
// progress is and which events count.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"

namespace game {

class Mission {
 public:
  struct PrefKeys {
    static constexpr const char* IS_REWARDED = "_is_obtained_reward";
    static constexpr const char* PROGRESS = "_progress";
    static constexpr const char* PREV_PROGRESS = "_prev_progress";
    static constexpr const char* IS_ACTIVATED = "_activated";
  };

  std::string title;
  std::string icon;
  int completionTarget = 1;
  int rewardAmount = 0;
  bool isABTest = false;

  virtual ~Mission() = default;
  // The kind's name as written in the settings ("WormReleaseMission").
  virtual const char* Kind() const = 0;

  const std::string& Title() const { return title; }
  const std::string& Icon() const { return icon; }
  int CompletionTarget() const { return completionTarget; }
  int RewardAmount() const { return rewardAmount; }
  // Pays gems: the currency test's variant and the mission's own flag.
  bool IsCurrencyABTest() const;

  // Progress 1 means achieved: the target must be 1.
  virtual bool IsYesNo() const { return false; }
  virtual bool CanActivate() const { return true; }
  virtual int Progress() const = 0;
  // Loads the saved progress and listens to what the kind counts.
  virtual void OnActivate() = 0;
  // Stops listening.
  virtual void Disable() { listeners_.clear(); }

  void Activate();
  // The saved progress; one below 0 reads as 0, logged.
  int GetSavedProgress() const;
  void SaveProgress() const;
  bool IsRewardObtained() const;
  void ObtainReward() const;
  bool IsActivated() const;
  bool IsCompleted() const { return Progress() >= completionTarget; }

  std::string Key(const char* suffix) const { return title + suffix; }

 protected:
  // Subscriptions dropped by Disable.
  std::vector<engine::Subscription> listeners_;
};

}  // namespace game
