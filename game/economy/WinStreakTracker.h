#pragma once
// The win streak: main-road wins counted in a window that ends at 23:59:59
// local time on the third day after it began; the first count after the end
// starts a new window from zero. Some steps carry a chest
// (assets/winstreak/chests.json): reaching one sets the chest flag that the
// win-streak screen reads. One shield can be held; giving up or leaving a
// level uses it, and without one resets the streak. Counting runs from
// player level 10, in the home-screen variant only.
//
// The window's end is ISO 8601 UTC text. One that cannot be read starts a new
// window (logged); one more than four days ahead (the clock went back) is
// pulled back to the end of a window started today.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/WallClock.h"
#include "game/core/GameState.h"
#include "game/core/IHomeFeatures.h"
#include "game/core/Singleton.h"
#include "game/economy/RewardData.h"

namespace game {

struct WinStreakChestData {
  int stepIdx = 0;
  std::vector<std::shared_ptr<const RewardData>> rewards;
  int StepIndex() const { return stepIdx; }
};

// {"format": 1, "chests": [{"step": 3, "rewards": ["Coins50"]}, ...]}, naming
// reward assets of `rewardsDir`. A malformed chest is logged with the file
// and the field and left out.
std::vector<WinStreakChestData> LoadWinStreakChests(const std::filesystem::path& file,
                                                    const std::filesystem::path& rewardsDir);

class WinStreakTracker : public Singleton<WinStreakTracker>, public IWinStreak {
 public:
  static constexpr std::string_view CHEST_AVAILABLE_KEY = "winstreak_chest";
  static constexpr int DURATION_IN_DAYS = 3;
  static constexpr int START_LEVEL = 10;
  static constexpr std::string_view STREAK_PREF_KEY = "winstreak_count";
  static constexpr std::string_view RESET_DATE_PREF_KEY = "winstreak_start";
  static constexpr std::string_view SHIELD_PREF_KEY = "winstreak_shield";
  // The chest step reached, kept beside the flag so the claim pays that chest.
  static constexpr std::string_view CHEST_STEP_KEY = "winstreak_chest_step";

  WinStreakTracker() = default;
  WinStreakTracker(const WinStreakTracker&) = delete;

  std::vector<WinStreakChestData> chestDatas;

  void Awake() override;
  void OnDestroy() override;

  bool IsUnlocked() const;
  bool IsInitialized() const override { return isInitialized_; }
  void Initialize();
  void OnGameStateChange(GameState state);

  // IWinStreak.
  int CurrentStreak() const override { return currentStreak_; }
  bool HasShield() const override { return shieldCount_ > 0; }
  std::chrono::seconds TimeLeft() const override;

  engine::SystemTime ResetDate() const { return resetDate_; }
  void IncrementStreak();
  void ResetStreak();
  void AddShield();
  void ConsumeShield();
  // A given-up or left level: the shield is used, or the streak resets.
  void OnLevelLost();
  bool IsChestAvailable() const;
  // With the flag set: grants the reached chest's own rewards (coins and gems
  // through the wallets, the others by their kind) and clears the flag at
  // once, so a chest is paid once. False when there was nothing to claim.
  // `paid`, when given, receives the rewards paid.
  bool ClaimChest(std::vector<std::shared_ptr<const RewardData>>* paid = nullptr);

  // 23:59:59 local on the day `DURATION_IN_DAYS` after `now`.
  static engine::SystemTime WindowEnd(engine::SystemTime now);

 private:
  void LoadResetDate();
  void SetNewResetDate();
  static int ReadNonNegative(std::string_view key);

  int currentStreak_ = 0;
  int shieldCount_ = 0;
  bool isInitialized_ = false;
  // Inside a main-road level that has not been won yet.
  bool inLevel_ = false;
  engine::SystemTime resetDate_{};
  engine::Subscription stateChanges_;
};

}  // namespace game
