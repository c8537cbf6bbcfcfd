/*
 * Keeps the player's life count and gives lives back by the wall clock. Awake loads the count and
 * any pause, and OnEnable starts one of two once-a-second routines, for recharging or for watching
 * a pause; starting one stops the other. Recalculate turns the time since lastLifeLostTime_ into
 * whole intervals and moves that date forward, so time spent with the game closed counts the same
 * way. A loss, a gain and a recharge save the count and its date together, while a pause has its
 * own keys; when it ends, the lives are loaded and recalculated again.
 */
#include "game/economy/LivesManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/SavedNumbers.h"

namespace game {
namespace {

using std::chrono::milliseconds;

engine::KeyValueStore* Store() {
  return engine::KeyValueStore::Instance();
}

// Negative when `to` is before `from`, which is how the callers notice a clock that was set back.
int64_t MillisBetween(engine::SystemTime from, engine::SystemTime to) {
  return engine::ToUnixMillis(to) - engine::ToUnixMillis(from);
}

// A date under `key`: nothing when absent, and nothing (logged) when the text
// is not a date this game writes.
std::optional<engine::SystemTime> ReadDate(std::string_view key) {
  engine::KeyValueStore* store = Store();
  if (!store || !store->HasKey(key)) return std::nullopt;
  const std::string text = store->GetString(key);
  if (text.empty()) return std::nullopt;
  std::optional<engine::SystemTime> date = engine::ParseIso8601(text);
  if (!date)
    engine::log::Error("LivesManager: the stored \"{}\" is not a date (\"{}\"); treated as absent",
                       key, text);
  return date;
}

void WriteDate(std::string_view key, engine::SystemTime t) {
  if (engine::KeyValueStore* store = Store()) store->SetString(key, engine::FormatIso8601(t));
}

}  // namespace

engine::SystemTime LivesManager::EarliestTime() {
  // The earliest time the clock's 64-bit nanoseconds can write and read back.
  return engine::MakeUtc(1900, 1, 1);
}

void LivesManager::Awake() {
  LoadLives();
  ReadPause();
}

void LivesManager::OnEnable() {
  if (isPaused_) {
    StartPausedRoutine();
  } else {
    StartRechargeRoutine();
  }
}

void LivesManager::LoadLives() {
  currentLives_ =
      SavedNumbers::ReadInt("LivesManager", CURRENT_LIVES_KEY, maxLives, 0, std::max(maxLives, 0));
  // Outside the control group of the life test each load starts from full lives, whatever was
  // stored.
  if (!ABTestManager::LifeTest.IsControlGroup()) currentLives_ = maxLives;
  // A missing loss date becomes now, so an unknown stretch of time earns no lives.
  lastLifeLostTime_ = ReadDate(LAST_LIFE_LOST_TIME_KEY).value_or(engine::WallClock::Now());
  Recalculate();
}

void LivesManager::Recalculate() {
  if (currentLives_ >= maxLives) return;
  // Written as a negation so that NaN is caught too, since NaN > 0 is false. A zero duration would
  // otherwise be a divisor below.
  if (!(rechargeDuration > 0.0f)) {
    engine::log::Error("LivesManager: the recharge duration is {} s; lives do not recharge",
                       rechargeDuration);
    return;
  }
  const engine::SystemTime now = engine::WallClock::Now();
  const int64_t elapsedMs = MillisBetween(lastLifeLostTime_, now);
  if (elapsedMs < 0) {
    engine::log::Warn(
        "LivesManager: the last life was lost {} s in the future (the clock was set "
        "back); the next life is counted from now",
        -elapsedMs / 1000.0);
    lastLifeLostTime_ = now;
    SaveLives();
    return;
  }
  const double elapsed = static_cast<double>(elapsedMs) / 1000.0;
  // With 900 s per life, 1 life of 5 left and 2000 s elapsed: 2 intervals bring the count to 3,
  // and the 200 s left over put the loss date 200 s before now, so the next life is 700 s away.
  const float intervals = std::floor(static_cast<float>(elapsed) / rechargeDuration);
  if (intervals <= 0.0f) return;
  const int missing = maxLives - currentLives_;
  // Compared as floats before the cast: with a tiny recharge duration the number of intervals
  // could exceed an int, and such a conversion is undefined.
  const int gained =
      intervals >= static_cast<float>(missing) ? missing : static_cast<int>(intervals);
  currentLives_ += gained;
  if (currentLives_ < maxLives) {
    // The part of an interval already served carries over.
    const double served = std::fmod(elapsed, static_cast<double>(rechargeDuration));
    lastLifeLostTime_ = now - milliseconds(static_cast<int64_t>(std::llround(served * 1000.0)));
  } else {
    lastLifeLostTime_ = EarliestTime();
  }
  SaveLives();
}

void LivesManager::ReadPause() {
  engine::KeyValueStore* store = Store();
  pausedDuration_ =
      SavedNumbers::ReadInt("LivesManager", PAUSE_DURATION_KEY, 0, 0, MAX_PAUSE_SECONDS);
  // A missing or unreadable date becomes 1900, much longer ago than the longest pause allowed, so
  // PauseRunning finds the pause over.
  lastPausedTime_ = ReadDate(PAUSED_DATE_KEY).value_or(EarliestTime());
  pauseElapsedSeenMs_ = 0;
  if (pausedDuration_ > 0) RebasePauseIfInFuture(engine::WallClock::Now());
  isPaused_ = PauseRunning();
  if (!isPaused_ && store &&
      (store->HasKey(PAUSED_DATE_KEY) || store->HasKey(PAUSE_DURATION_KEY))) {
    // Run out (or unreadable) while the game was closed: settled at once.
    store->DeleteKey(PAUSED_DATE_KEY);
    store->DeleteKey(PAUSE_DURATION_KEY);
    pausedDuration_ = 0;
  }
}

bool LivesManager::PauseRunning() const {
  if (pausedDuration_ <= 0) return false;
  const int64_t elapsedMs =
      std::max<int64_t>(0, MillisBetween(lastPausedTime_, engine::WallClock::Now()));
  // Widened before multiplying: the longest pause, 2,592,000 s, does not fit 32 bits once in
  // milliseconds.
  const int64_t remainingMs = static_cast<int64_t>(pausedDuration_) * 1000 - elapsedMs;
  // The exact opposite of the end test in PausedRoutine, so loading and running agree: 60,000 ms
  // left still counts as paused, 59,999 ms does not.
  return remainingMs >= static_cast<int64_t>(PAUSE_END_MARGIN_SECONDS) * 1000;
}

void LivesManager::RebasePauseIfInFuture(engine::SystemTime now) {
  const int64_t elapsedMs = MillisBetween(lastPausedTime_, now);
  if (elapsedMs >= 0) {
    // Remembers the longest stretch seen, for the rebase below. After 600 s of pause, a clock set
    // back one hour gives an elapsed time of -3000 s, and the start moves to 600 s before now, so
    // the time left stays as it was.
    pauseElapsedSeenMs_ = std::max(pauseElapsedSeenMs_, elapsedMs);
    return;
  }
  // Keep what was already used of the pause in this run.
  lastPausedTime_ = now - milliseconds(pauseElapsedSeenMs_);
  engine::log::Warn(
      "LivesManager: the unlimited-life pause started {} s in the future (the clock "
      "was set back); it goes on from now",
      -elapsedMs / 1000.0);
  WriteDate(PAUSED_DATE_KEY, lastPausedTime_);
}

void LivesManager::EndPause() {
  if (engine::KeyValueStore* store = Store()) {
    store->DeleteKey(PAUSED_DATE_KEY);
    store->DeleteKey(PAUSE_DURATION_KEY);
  }
  isPaused_ = false;
  pausedDuration_ = 0;
  pauseElapsedSeenMs_ = 0;
  // Every second since the last loss counts, the pause included.
  LoadLives();
  StopRoutine(pausedRoutine_);
  StartRechargeRoutine();
}

void LivesManager::LoseLife() {
  if (isPaused_ || currentLives_ <= 0) return;
  --currentLives_;
  lastLifeLostTime_ = engine::WallClock::Now();
  // Saved before the event, so listeners run when the new count and date are already stored.
  SaveLives();
  onLifeLost.Raise();
}

void LivesManager::AddLives(int livesToAdd) {
  if (currentLives_ >= maxLives) return;
  // Summed in 64 bits, so a very large grant is capped and does not overflow: 3 lives plus 10
  // become 5.
  currentLives_ = static_cast<int>(
      std::min<int64_t>(static_cast<int64_t>(currentLives_) + livesToAdd, maxLives));
  SaveLives();
  onLifeGained.Raise();
}

void LivesManager::PauseLives(int minutes) {
  // Whatever the stored keys say: a pause without its routine would never end.
  StartPausedRoutine();
  isPaused_ = true;
  const engine::SystemTime now = engine::WallClock::Now();
  lastPausedTime_ = now;
  pauseElapsedSeenMs_ = 0;
  // The product and the sum are taken in 64 bits so that the clamp sees the true value before it
  // is narrowed to int.
  pausedDuration_ = static_cast<int>(
      std::clamp<int64_t>(int64_t{pausedDuration_} + int64_t{minutes} * 60, 0, MAX_PAUSE_SECONDS));
  if (engine::KeyValueStore* store = Store()) store->SetInt(PAUSE_DURATION_KEY, pausedDuration_);
  WriteDate(PAUSED_DATE_KEY, now);
}

std::chrono::milliseconds LivesManager::TimeUntilNextLife() const {
  if (currentLives_ >= maxLives) return milliseconds(0);
  const int64_t elapsedMs = MillisBetween(lastLifeLostTime_, engine::WallClock::Now());
  // Can fall below zero until Recalculate next runs; LivesUI::FormatMinutesSeconds shows that as
  // "00:00".
  return milliseconds(static_cast<int64_t>(std::llround(rechargeDuration * 1000.0)) - elapsedMs);
}

std::chrono::milliseconds LivesManager::TimeUntilUnpaused() const {
  if (!isPaused_) return milliseconds(0);
  // Held at 0 or above, so a start in the future does not report more than the full pause.
  const int64_t elapsedMs =
      std::max<int64_t>(0, MillisBetween(lastPausedTime_, engine::WallClock::Now()));
  return milliseconds(static_cast<int64_t>(pausedDuration_) * 1000 - elapsedMs);
}

// Count and date belong together: a raised count stored with the old date would earn the same
// intervals again at the next load.
void LivesManager::SaveLives() {
  engine::KeyValueStore* store = Store();
  if (!store) return;
  store->SetInt(CURRENT_LIVES_KEY, currentLives_);
  WriteDate(LAST_LIFE_LOST_TIME_KEY, lastLifeLostTime_);
  store->Save();
}

void LivesManager::StartRechargeRoutine() {
  // Stopped before the early return, so the two routines do not run side by side even when this
  // one is already running or cannot start.
  StopRoutine(pausedRoutine_);
  // A second call leaves a running loop alone. On an inactive object nothing starts, and OnEnable
  // does it later.
  if (IsRoutineRunning(rechargeRoutine_) || !gameObject().activeInHierarchy()) return;
  rechargeRoutine_ = StartRoutine(RechargeRoutine());
}

void LivesManager::StartPausedRoutine() {
  StopRoutine(rechargeRoutine_);
  if (IsRoutineRunning(pausedRoutine_) || !gameObject().activeInHierarchy()) return;
  pausedRoutine_ = StartRoutine(PausedRoutine());
}

engine::Routine LivesManager::RechargeRoutine() {
  while (true) {
    // The wait only paces the check. The lives earned come from the wall clock, so a late tick
    // loses none.
    co_await engine::Seconds{1.0f};
    Recalculate();
  }
}

engine::Routine LivesManager::PausedRoutine() {
  while (true) {
    co_await engine::Seconds{1.0f};
    // Done each second before the end test, so pauseElapsedSeenMs_ is fresh if the clock jumps
    // back.
    RebasePauseIfInFuture(engine::WallClock::Now());
    if (TimeUntilUnpaused() < std::chrono::seconds(PAUSE_END_MARGIN_SECONDS)) {
      EndPause();
      // EndPause has stopped this very routine and started the recharge one, so the loop must not
      // go on.
      co_return;
    }
  }
}

}  // namespace game
