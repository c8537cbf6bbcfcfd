#pragma once
// The mission kinds built so far. Counting kinds use the target as the number
// to reach and stop counting there; the level and rank kinds follow the
// player's level and rank.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "engine/core/WallClock.h"
#include "game/economy/Mission.h"

namespace game {

// Worms released.
class WormReleaseMission : public Mission {
 public:
  int releasedCount = 0;
  const char* Kind() const override { return "WormReleaseMission"; }
  int Progress() const override { return releasedCount; }
  void OnActivate() override;
};

// Taps on a worm whose way out was blocked.
class WormBumpMission : public Mission {
 public:
  int bumpCount = 0;
  const char* Kind() const override { return "WormBumpMission"; }
  int Progress() const override { return bumpCount; }
  void OnActivate() override;
};

// Rank-ups while active.
class RankUpMission : public Mission {
 public:
  int rankUpCount = 0;
  const char* Kind() const override { return "RankUpMission"; }
  int Progress() const override { return rankUpCount; }
  void OnActivate() override;
};

// The player level reached.
class ReachLevelMission : public Mission {
 public:
  const char* Kind() const override { return "ReachLevelMission"; }
  int Progress() const override;
  void OnActivate() override {}
};

// Levels completed: the player level - 1.
class CompleteLevelMission : public Mission {
 public:
  const char* Kind() const override { return "CompleteLevelMission"; }
  int Progress() const override;
  void OnActivate() override {}
};

// The player's rank reached.
class ReachRankMission : public Mission {
 public:
  const char* Kind() const override { return "ReachRankMission"; }
  int Progress() const override;
  void OnActivate() override {}
};

// Never activated: what it would count is left open.
class FindPaintBallMission : public Mission {
 public:
  int foundCount = 0;
  const char* Kind() const override { return "FindPaintBallMission"; }
  bool CanActivate() const override { return false; }
  int Progress() const override { return foundCount; }
  void OnActivate() override { foundCount = GetSavedProgress(); }
};

// Coins gained. The level's coins count once: at Next, where the panel adds
// them, and the blast that pays them then lands on a count that absorbs its
// credits up to that amount; what it has not absorbed by the next level's
// load is dropped.
class CollectCoinMission : public Mission {
 public:
  int collectedCount = 0;
  const char* Kind() const override { return "CollectCoinMission"; }
  int Progress() const override { return collectedCount; }
  void OnActivate() override;
  void AddLevelCompletedCoin(int levelCoins);
  int PendingAbsorb() const { return pendingAbsorb_; }

 private:
  void OnCoinChange(int64_t change);
  int pendingAbsorb_ = 0;
};

// A level finished with at most `bumpThreshold` bumps (progress 1). Its saved
// progress is loaded, so an achieved mission not yet paid survives a restart.
class FinishLevelWithinBumpMission : public Mission {
 public:
  int bumpThreshold = 10;
  int progress = 0;
  int bumpCount = 0;
  const char* Kind() const override { return "FinishLevelWithinBumpMission"; }
  bool IsYesNo() const override { return true; }
  int Progress() const override { return progress; }
  void OnActivate() override;
};

// A level finished in under `targetTimeInSeconds` of game time (progress 1).
// The time is measured to the millisecond and rounded to whole seconds,
// halves to the even neighbour.
class CompleteLevelInTimeMission : public Mission {
 public:
  int targetTimeInSeconds = 1;
  int completed = 0;
  float levelStartTime = 0.0f;
  const char* Kind() const override { return "CompleteLevelInTimeMission"; }
  bool IsYesNo() const override { return true; }
  int Progress() const override { return completed; }
  void OnActivate() override;
  // Seconds rounded to the nearest whole, halves to even.
  static int RoundedSeconds(double seconds);
};

// `wormCount` + 1 releases within `targetTimeInSeconds` of game time: the
// span of the last `wormCount` releases is tested (progress 1). The times are
// kept across levels.
class ReleaseWormsInSecondsMission : public Mission {
 public:
  int targetTimeInSeconds = 1;
  int wormCount = 10;
  int completion = 0;
  std::deque<float> timeQueue;
  float lastTime = 0.0f;
  const char* Kind() const override { return "ReleaseWormsInSecondsMission"; }
  bool IsYesNo() const override { return true; }
  int Progress() const override { return completion; }
  void OnActivate() override;
};

// Levels completed on one local calendar day. The day's start is one key for
// every mission of the kind, written as ISO 8601 from the wall clock; days
// are compared in local time at the offset in force now, so a clock set back
// or a new time zone counts as another day. An unreadable date counts as
// another day too (logged).
class FinishLevelsInSingleDayMission : public Mission {
 public:
  static constexpr const char* PREF_DATE_KEY = "day_mission_start_date";
  int progress = 0;
  engine::SystemTime currentDate{};
  const char* Kind() const override { return "FinishLevelsInSingleDayMission"; }
  int Progress() const override { return progress; }
  void OnActivate() override;

 private:
  static bool IsToday(engine::SystemTime t);
  void OnLevelCompleted();
};

// A level finished with at least the target's moves left: then the progress
// is the target, saved; with fewer it shows the moves left, not saved.
class FinishLevelWithMovesLeftMission : public Mission {
 public:
  int progress = 0;
  const char* Kind() const override { return "FinishLevelWithMovesLeftMission"; }
  int Progress() const override { return progress; }
  void OnActivate() override;
};

// Levels won in a row: each completed level adds one, a lost life resets it.
class WinStreakMission : public Mission {
 public:
  int winStreak = 0;
  const char* Kind() const override { return "WinStreakMission"; }
  int Progress() const override { return winStreak; }
  void OnActivate() override;
};

// A level finished without a tap on a blocked worm (progress 1).
class WinWithoutBumpMission : public Mission {
 public:
  int progress = 0;
  int bumpCount = 0;
  const char* Kind() const override { return "WinWithoutBumpMission"; }
  bool IsYesNo() const override { return true; }
  int Progress() const override { return progress; }
  void OnActivate() override;
};

// Free worms tapped in a row within one level. The saved value is the best
// run at a level's end: the target once reached, else the better of this run
// and the best before, so it never goes down.
class WithoutBumpingRelease : public Mission {
 public:
  int withoutBumpingReleaseCount = 0;
  int savedBumpCount = 0;
  bool isCompleted = false;
  const char* Kind() const override { return "WithoutBumpingRelease"; }
  int Progress() const override { return withoutBumpingReleaseCount; }
  void OnActivate() override;
};

// Any painting completed (progress 1). Offered only with the painting meta
// (island meta and misclick tests in their control groups).
class CompletePaintingMission : public Mission {
 public:
  bool isCompleted = false;
  const char* Kind() const override { return "CompletePaintingMission"; }
  bool IsYesNo() const override { return true; }
  bool CanActivate() const override;
  int Progress() const override { return isCompleted ? 1 : 0; }
  void OnActivate() override;
};

// Released worms that carry the special-worm marker. Offered only with the
// painting meta, as above.
class CollectSpecialWormsMission : public Mission {
 public:
  int progresotto = 0;
  const char* Kind() const override { return "CollectSpecialWormsMission"; }
  bool CanActivate() const override;
  int Progress() const override { return progresotto; }
  void OnActivate() override;
};

// The drawn icon of a kind, for an entry that names none.
const char* KindIcon(const std::string& kind);

// A mission of the named kind, or null for a kind not known.
std::shared_ptr<Mission> MakeMission(const std::string& kind);

}  // namespace game
