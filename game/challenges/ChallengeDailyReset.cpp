/*
 * Runs the daily reset from one stored time: a play writes it, and each check compares it with the
 * wall clock. When the reset is due, the failed challenges are reopened and the time is deleted,
 * so the next play starts a new period. Otherwise the check returns the countdown line.
 */
#include "game/challenges/ChallengeDailyReset.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/storage/KeyValueStore.h"
#include "game/challenges/ChallengeAsset.h"

namespace game {

void ChallengeDailyReset::SetChallengePlayed() {
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  // A time already stored is kept, so later plays do not push the reset back.
  if (!store || store->HasKey(CHALLENGE_PLAYED_KEY)) return;
  store->SetString(CHALLENGE_PLAYED_KEY, engine::FormatIso8601(engine::WallClock::Now()));
}

void ChallengeDailyReset::ResetChallenges(const std::vector<std::shared_ptr<ChallengeAsset>>& all) {
  for (const auto& c : all)
    if (c && c->IsFailed()) {
      c->DeleteDateKey();
      c->Unlock();
    }
}

ChallengeDailyReset::Check ChallengeDailyReset::CheckChallengePlayed(
    const std::vector<std::shared_ptr<ChallengeAsset>>& all) {
  Check check;
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  if (!store || !store->HasKey(CHALLENGE_PLAYED_KEY)) return check;

  const std::string text = store->GetString(CHALLENGE_PLAYED_KEY, "");
  const std::optional<engine::SystemTime> played = engine::ParseIso8601(text);
  bool due = false;
  if (!played) {
    engine::log::Error("CHALLENGE::: Stored \"{}\" \"{}\" is not a date; the daily reset runs now",
                       CHALLENGE_PLAYED_KEY, text);
    due = true;
  } else {
    const engine::SystemTime now = engine::WallClock::Now();
    const double elapsedHours =
        std::chrono::duration<double, std::ratio<3600>>(now - *played).count();
    // Adding the play's local hour, without its minutes, measures from that day's start: a play at
    // 10:15 is due once more than 14 hours have passed, after 00:15.
    due = elapsedHours + engine::WallClock::ToLocal(*played).hour > 24.0;
  }
  if (due) {
    ResetChallenges(all);
    store->DeleteKey(CHALLENGE_PLAYED_KEY);
    check.reset = true;
    return check;
  }
  const engine::LocalDateTime local = engine::WallClock::LocalNow();
  // At 22:10 the line says 2h; in the last hour it changes to minutes, so 23:15 gives 45m.
  const int hoursLeft = 24 - local.hour;
  check.resetText = hoursLeft > 1 ? "Reset in: " + std::to_string(hoursLeft) + "h"
                                  : "Reset in: " + std::to_string(60 - local.minute) + "m";
  return check;
}

}  // namespace game
