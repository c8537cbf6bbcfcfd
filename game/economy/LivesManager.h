#pragma once
// The player's lives: at most `maxLives`, one back every `rechargeDuration`
// seconds counted from the last loss, also while the game is closed; and
// unlimited-life pauses, during which no life can be lost. The count, the
// recharge clock and the pause live in the key-value store; dates are kept as
// ISO 8601 UTC text, so a change of the device's language never breaks them.
//
// The wall clock may be set back. A recharge clock or a pause start found in
// the future is moved to now (logged), so lives never wait longer than one
// interval for the next life and a pause never outlasts its reward by the
// time the clock went back, nor stays on for good.
#include <chrono>
#include <string_view>

#include "engine/core/Routine.h"
#include "engine/core/WallClock.h"
#include "engine/ui/UIEvent.h"
#include "game/core/Singleton.h"

namespace game {

class LivesManager : public Singleton<LivesManager> {
 public:
  static constexpr std::string_view CURRENT_LIVES_KEY = "CurrentLives";
  static constexpr std::string_view LAST_LIFE_LOST_TIME_KEY = "LastLifeLostTime";
  static constexpr std::string_view PAUSED_DATE_KEY = "PausedLives";
  static constexpr std::string_view PAUSE_DURATION_KEY = "PausedDuration";
  // A pause ends once less than this remains.
  static constexpr int PAUSE_END_MARGIN_SECONDS = 60;
  // The longest pause kept: far beyond any reward, far below an overflow.
  static constexpr int MAX_PAUSE_SECONDS = 30 * 24 * 3600;

  LivesManager() = default;
  LivesManager(const LivesManager&) = delete;

  int maxLives = 5;
  float rechargeDuration = 900.0f;
  engine::ui::UIEvent<> onLifeLost;
  engine::ui::UIEvent<> onLifeGained;

  // Loads the lives and the pause.
  void Awake() override;
  // Runs the routine of the state loaded (recharging or paused).
  void OnEnable() override;

  int CurrentLives() const { return currentLives_; }
  int MaxLives() const { return maxLives; }
  bool IsPaused() const { return isPaused_; }

  // Nothing while paused or with no life left.
  void LoseLife();
  // Nothing when full; never above the maximum; the recharge clock is kept.
  void AddLives(int livesToAdd);
  // Starts an unlimited-life pause, or extends one: the clock restarts now
  // with the old total plus the new minutes.
  void PauseLives(int minutes);

  // Zero when full.
  std::chrono::milliseconds TimeUntilNextLife() const;
  // Zero when not paused.
  std::chrono::milliseconds TimeUntilUnpaused() const;
  void SaveLives();

  engine::SystemTime LastLifeLostTime() const { return lastLifeLostTime_; }
  engine::SystemTime LastPausedTime() const { return lastPausedTime_; }
  int PausedDuration() const { return pausedDuration_; }
  bool IsRechargeRoutineRunning() const { return IsRoutineRunning(rechargeRoutine_); }
  bool IsPausedRoutineRunning() const { return IsRoutineRunning(pausedRoutine_); }

  // Stands for "no loss to count from" once lives are full.
  static engine::SystemTime EarliestTime();

 private:
  void LoadLives();
  void Recalculate();
  void ReadPause();
  bool PauseRunning() const;
  void RebasePauseIfInFuture(engine::SystemTime now);
  void EndPause();
  void StartRechargeRoutine();
  void StartPausedRoutine();
  engine::Routine RechargeRoutine();
  engine::Routine PausedRoutine();

  int currentLives_ = 0;
  engine::SystemTime lastLifeLostTime_ = EarliestTime();
  engine::SystemTime lastPausedTime_ = EarliestTime();
  int pausedDuration_ = 0;
  // The longest stretch of the current pause seen so far, in case the clock goes back.
  int64_t pauseElapsedSeenMs_ = 0;
  bool isPaused_ = false;
  engine::RoutineId pausedRoutine_;
  engine::RoutineId rechargeRoutine_;
};

}  // namespace game
