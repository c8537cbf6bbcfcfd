/*
 * Holds the counting rules of the mission kinds and builds missions from their kind names.
 * OnActivate loads the saved progress and, for the kinds driven by events, adds subscriptions to
 * listeners_; their callbacks capture the mission and last until Disable clears the list.
 * Activating twice without Disable would subscribe twice and count each event double. A callback
 * changes its counter first and then calls SaveProgress, which stores whatever Progress() reports.
 * The kinds based on player level or rank read the current value instead.
 */
#include "game/economy/MissionKinds.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/ABTestManager.h"
#include "game/core/EventHub.h"
#include "game/core/GameManager.h"
#include "game/core/ISpecialWorm.h"
#include "game/core/PlayerRankSource.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/Worm.h"

namespace game {
namespace {

// Adds one and saves, below the target.
void CountOne(Mission& mission, int& counter) {
  // `counter` has to be the field behind the mission's Progress(), because SaveProgress stores
  // Progress() and not this argument. At the target nothing more is counted or written, so a
  // listener may stay subscribed after completion.
  if (counter >= mission.completionTarget) return;
  ++counter;
  mission.SaveProgress();
}

// The engine's scaled time since start.
double GameTime() {
  return engine::Time::time();
}

// The painting meta is in play: no island meta, no misclick variant.
bool PaintingMetaInPlay() {
  return ABTestManager::IslandMetaTest.IsControlGroup() &&
         ABTestManager::MisclickTest.IsControlGroup();
}

}  // namespace

void WormReleaseMission::OnActivate() {
  releasedCount = GetSavedProgress();
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(
        hub->OnWormReleased.AddListener([this](Worm*) { CountOne(*this, releasedCount); }));
}

void WormBumpMission::OnActivate() {
  bumpCount = GetSavedProgress();
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnWormClicked.AddListener([this](Worm* worm) {
      // A bump here is a click on a worm that is still blocked; clicks on free worms do not count.
      if (worm && !worm->IsUnblocked()) CountOne(*this, bumpCount);
    }));
}

void RankUpMission::OnActivate() {
  rankUpCount = GetSavedProgress();
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnRankUp.AddListener([this](int) { CountOne(*this, rankUpCount); }));
}

// Read live, not counted from events, so levels gained before the mission was activated count too.
int ReachLevelMission::Progress() const {
  return GameManager::PlayerLevel();
}
int CompleteLevelMission::Progress() const {
  // The level the player stands on is not yet completed: at player level 8 this gives 7.
  return GameManager::PlayerLevel() - 1;
}
int ReachRankMission::Progress() const {
  return PlayerRankSource::CurrentRank();
}

void CollectCoinMission::OnActivate() {
  collectedCount = GetSavedProgress();
  // Not saved, so each activation starts with no level coins awaited.
  pendingAbsorb_ = 0;
  if (CoinManager* coins = CoinManager::Instance())
    listeners_.push_back(
        coins->OnCoinCountChange().Subscribe([this](int64_t c) { OnCoinChange(c); }));
  // A new level drops level coins that were not matched by a balance change, so they cannot
  // swallow coins from another source later.
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnLevelLoaded.AddListener([this](Level*) { pendingAbsorb_ = 0; }));
}

// Coins of a finished level are counted at once by AddLevelCompletedCoin and must not count again
// when the balance changes. pendingAbsorb_ holds how many are still to be matched: after a level
// worth 30, a change of 50 absorbs 30 and adds 20 to the progress.
void CollectCoinMission::OnCoinChange(int64_t change) {
  // Spending coins does not take progress back.
  if (change < 0) return;
  const int64_t absorbed = std::min<int64_t>(change, pendingAbsorb_);
  pendingAbsorb_ -= static_cast<int>(absorbed);
  const int64_t rest = change - absorbed;
  // Added in 64 bits and capped at the target before narrowing, so a large change cannot overflow
  // the int.
  collectedCount = static_cast<int>(
      std::min<int64_t>(static_cast<int64_t>(collectedCount) + rest, completionTarget));
  SaveProgress();
}

void CollectCoinMission::AddLevelCompletedCoin(int levelCoins) {
  if (levelCoins <= 0) return;
  // Capped at the target without lowering a count already above it: with a target of 100, 95 + 30
  // gives 100, while a saved 120 stays 120.
  collectedCount =
      std::min(collectedCount + levelCoins, std::max(completionTarget, collectedCount));
  // Takes the whole amount even when the progress was capped, since OnCoinChange matches it
  // against the balance change and not against the progress.
  pendingAbsorb_ += levelCoins;
  SaveProgress();
}

void FinishLevelWithinBumpMission::OnActivate() {
  progress = GetSavedProgress();
  // A finished mission needs no listeners, so none are added.
  if (progress >= completionTarget) return;
  if (EventHub* hub = EventHub::Instance()) {
    // Bumps are counted per level, so each load starts again from 0.
    listeners_.push_back(hub->OnLevelLoaded.AddListener([this](Level*) { bumpCount = 0; }));
    listeners_.push_back(hub->OnWormBumped.AddListener([this](Worm*) { ++bumpCount; }));
    listeners_.push_back(hub->OnLevelCompleted.AddListener([this](Level*) {
      // The threshold itself still passes: with 3 allowed, 3 bumps complete the mission and 4 do
      // not. The second test avoids saving again on later wins.
      if (bumpCount > bumpThreshold || progress >= 1) return;
      progress = 1;
      SaveProgress();
    }));
  }
}

int CompleteLevelInTimeMission::RoundedSeconds(double seconds) {
  // To the millisecond first: frame times summed in floating point land a
  // hair either side of a half.
  const double ms = std::round(seconds * 1000.0);
  const double whole = std::floor(ms / 1000.0);
  const double rest = ms - whole * 1000.0;
  if (rest > 500.0) return static_cast<int>(whole) + 1;
  if (rest < 500.0) return static_cast<int>(whole);
  const int w = static_cast<int>(whole);
  return w % 2 == 0 ? w : w + 1;
}

void CompleteLevelInTimeMission::OnActivate() {
  // Reduced to 0 or 1, since this mission is either done or not.
  completed = GetSavedProgress() >= 1 ? 1 : 0;
  if (completed) return;
  // Until the next level loads, time runs from the activation, so a mission activated in the
  // middle of a level measures only the rest of it.
  levelStartTime = static_cast<float>(GameTime());
  if (EventHub* hub = EventHub::Instance()) {
    listeners_.push_back(hub->OnLevelLoaded.AddListener([this](Level*) {
      if (!completed) levelStartTime = static_cast<float>(GameTime());
    }));
    listeners_.push_back(hub->OnLevelCompleted.AddListener([this](Level*) {
      if (completed) return;
      const int elapsed = RoundedSeconds(GameTime() - static_cast<double>(levelStartTime));
      // Strictly below the target, after rounding: with 60 s, a run of 59.4 s counts as 59 and
      // passes, while 59.6 s counts as 60 and does not.
      if (elapsed < targetTimeInSeconds) {
        completed = 1;
        SaveProgress();
      }
    }));
  }
}

void ReleaseWormsInSecondsMission::OnActivate() {
  completion = GetSavedProgress() >= 1 ? 1 : 0;
  if (completion) return;
  // Release times are not saved, so each activation starts with an empty queue.
  timeQueue.clear();
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnWormReleased.AddListener([this](Worm*) {
      if (completion) return;
      lastTime = static_cast<float>(GameTime());
      timeQueue.push_back(lastTime);
      if (static_cast<int>(timeQueue.size()) <= wormCount) return;
      // After the pop the queue holds the last wormCount release times, the oldest in front. With
      // wormCount 3 and releases at 10, 14, 15 and 16 s, the fourth drops the 10 and compares 16 -
      // 14 = 2 s with the target.
      timeQueue.pop_front();
      // The queue is empty here when wormCount is 0, and front() on an empty queue is undefined.
      if (!timeQueue.empty() &&
          lastTime - timeQueue.front() < static_cast<float>(targetTimeInSeconds)) {
        completion = 1;
        SaveProgress();
      }
    }));
}

bool FinishLevelsInSingleDayMission::IsToday(engine::SystemTime t) {
  // Both days at the offset in force now, so that a change of zone moves
  // the stored moment with the clock.
  const engine::SystemTime now = engine::WallClock::Now();
  // Minutes to milliseconds. At an offset of +120 minutes, 23:30 UTC becomes 01:30 and belongs to
  // the next day.
  const int64_t offsetMs =
      static_cast<int64_t>(engine::WallClock::Source().UtcOffsetMinutes(now)) * 60000;
  auto day = [&](engine::SystemTime x) {
    const int64_t ms = engine::ToUnixMillis(x) + offsetMs;
    // Integer division cuts toward zero, so times before 1970 are shifted first to round down: -1
    // ms gives day -1 and not day 0.
    return ms >= 0 ? ms / 86400000 : (ms - 86399999) / 86400000;
  };
  return day(t) == day(now);
}

void FinishLevelsInSingleDayMission::OnActivate() {
  progress = GetSavedProgress();
  // A reached target stays reached: returning here keeps the reset for a new day from wiping it.
  if (progress >= completionTarget) return;
  engine::KeyValueStore* store = engine::KeyValueStore::Instance();
  const std::string stored = store ? store->GetString(PREF_DATE_KEY, "") : std::string();
  const engine::SystemTime now = engine::WallClock::Now();
  if (stored.empty()) {
    // With no date stored yet, the saved progress is kept and counts toward today.
    currentDate = now;
  } else {
    const std::optional<engine::SystemTime> parsed = engine::ParseIso8601(stored);
    if (!parsed)
      engine::log::Warn("{}: \"{}\" under \"{}\" is not a date; counted as another day", title,
                        stored, PREF_DATE_KEY);
    if (parsed && IsToday(*parsed)) {
      currentDate = *parsed;
    } else {
      // The progress belongs to another day, or to one that cannot be read, so the count starts
      // over and the 0 is saved at once.
      currentDate = now;
      progress = 0;
      SaveProgress();
    }
  }
  // Written back in each case, so the stored date and currentDate agree before the first win.
  if (store) store->SetString(PREF_DATE_KEY, engine::FormatIso8601(currentDate));
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnLevelCompleted.AddListener([this](Level*) { OnLevelCompleted(); }));
}

void FinishLevelsInSingleDayMission::OnLevelCompleted() {
  if (progress >= completionTarget) return;
  // Checked again at each win, because midnight may pass while the mission is active.
  if (IsToday(currentDate)) {
    ++progress;
  } else {
    // This win is already the first of the new day, so the count restarts at 1 and not at 0.
    progress = 1;
    currentDate = engine::WallClock::Now();
    if (engine::KeyValueStore* store = engine::KeyValueStore::Instance())
      store->SetString(PREF_DATE_KEY, engine::FormatIso8601(currentDate));
  }
  SaveProgress();
}

void FinishLevelWithMovesLeftMission::OnActivate() {
  progress = GetSavedProgress();
  if (progress >= completionTarget) return;
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnLevelCompleted.AddListener([this](Level* level) {
      if (progress >= completionTarget || !level) return;
      const int left = level->MovesLeft();
      // The target doubles as the number of moves needed: with 5, finishing with 7 left stores 5,
      // while finishing with 3 left only sets the progress to 3 in memory.
      if (left >= completionTarget) {
        progress = completionTarget;
        SaveProgress();
      } else {
        // Shown until the next run; what is saved stays the last full success.
        progress = left;
      }
    }));
}

void WinStreakMission::OnActivate() {
  winStreak = GetSavedProgress();
  if (winStreak >= completionTarget) return;
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnLevelCompleted.AddListener([this](Level*) {
      // Saved at each win, so a streak carries on after a restart.
      ++winStreak;
      SaveProgress();
    }));
  // LoseLife raises this event only when a life is really taken, so during an unlimited-life pause
  // the streak is not reset.
  if (LivesManager* lives = LivesManager::Instance())
    listeners_.push_back(lives->onLifeLost.Subscribe([this] {
      winStreak = 0;
      SaveProgress();
      engine::log::Info("Life lost, win streak reset.");
    }));
}

void WinWithoutBumpMission::OnActivate() {
  progress = GetSavedProgress() >= 1 ? 1 : 0;
  if (progress) return;
  if (EventHub* hub = EventHub::Instance()) {
    // Without this reset, a bump in an earlier level would spoil later wins that had none.
    listeners_.push_back(hub->OnLevelLoaded.AddListener([this](Level*) { bumpCount = 0; }));
    listeners_.push_back(hub->OnWormClicked.AddListener([this](Worm* worm) {
      // Counted from clicks on worms still blocked, the same test as in WormBumpMission.
      if (worm && !worm->IsUnblocked()) ++bumpCount;
    }));
    listeners_.push_back(hub->OnLevelCompleted.AddListener([this](Level*) {
      // A single bump in the level is enough to fail it, and a mission already done is not saved
      // again.
      if (progress || bumpCount != 0) return;
      progress = 1;
      SaveProgress();
    }));
  }
}

void WithoutBumpingRelease::OnActivate() {
  savedBumpCount = GetSavedProgress();
  // Starts from the stored best, so the mission has that progress to show until a level load sets
  // the running streak to 0.
  withoutBumpingReleaseCount = savedBumpCount;
  isCompleted = false;
  if (EventHub* hub = EventHub::Instance()) {
    listeners_.push_back(hub->OnLevelLoaded.AddListener([this](Level*) {
      withoutBumpingReleaseCount = 0;
      isCompleted = false;
    }));
    listeners_.push_back(hub->OnWormClicked.AddListener([this](Worm* worm) {
      // Once the target is reached, the remaining taps of the level are ignored, so a later bump
      // cannot undo the success.
      if (isCompleted || !worm) return;
      // The tapped worm's own release test: free or blocked as it stands now.
      engine::RaycastHit hit;
      if (worm->CanReleased(hit))
        ++withoutBumpingReleaseCount;
      else
        withoutBumpingReleaseCount = 0;
      // The count goes up by one per tap, so testing for equality is enough to catch the target.
      if (withoutBumpingReleaseCount == completionTarget) isCompleted = true;
    }));
    listeners_.push_back(hub->OnLevelCompleted.AddListener([this](Level*) {
      // Turns the streak still open at the end of the level into the value to save. With a target
      // of 10 and a best of 6, ending on a streak of 4 saves 6 again, ending on 8 saves 8, and a
      // success during the level saves 10.
      if (isCompleted)
        withoutBumpingReleaseCount = completionTarget;
      else if (savedBumpCount >= withoutBumpingReleaseCount)
        withoutBumpingReleaseCount = savedBumpCount;
      SaveProgress();
      // The best so far, so that a later level compares with it.
      savedBumpCount = withoutBumpingReleaseCount;
    }));
  }
}

bool CompletePaintingMission::CanActivate() const {
  return PaintingMetaInPlay();
}

void CompletePaintingMission::OnActivate() {
  isCompleted = GetSavedProgress() >= 1;
  if (isCompleted) return;
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnPaintingCompleted.AddListener([this](PaintingObject*) {
      // The listener stays subscribed after the first painting, so later ones have to be turned
      // away here.
      if (isCompleted) return;
      isCompleted = true;
      SaveProgress();
    }));
}

bool CollectSpecialWormsMission::CanActivate() const {
  return PaintingMetaInPlay();
}

void CollectSpecialWormsMission::OnActivate() {
  progresotto = GetSavedProgress();
  if (progresotto >= completionTarget) return;
  if (EventHub* hub = EventHub::Instance())
    listeners_.push_back(hub->OnWormReleased.AddListener([this](Worm* worm) {
      // A worm is special when its object carries an ISpecialWorm component; others are released
      // without counting.
      if (!worm || !worm->gameObject().GetComponent<ISpecialWorm>()) return;
      CountOne(*this, progresotto);
    }));
}

const char* KindIcon(const std::string& kind) {
  // The names must match those in MakeMission letter for letter: a kind missing here still works
  // but gets the fallback icon at the end.
  static const std::pair<const char*, const char*> icons[] = {
      {"WormReleaseMission", "WormIcon"},
      {"WormBumpMission", "WormIcon"},
      {"WithoutBumpingRelease", "WormIcon"},
      {"CollectSpecialWormsMission", "WormIcon"},
      {"RankUpMission", "RankBadge"},
      {"ReachRankMission", "RankBadge"},
      {"ReachLevelMission", "Flame"},
      {"WinStreakMission", "Flame"},
      {"CompleteLevelMission", "Home"},
      {"CollectCoinMission", "Coin"},
      {"CompleteLevelInTimeMission", "ClockIcon"},
      {"ReleaseWormsInSecondsMission", "ClockIcon"},
      {"FinishLevelsInSingleDayMission", "CalendarIcon"},
      {"FinishLevelWithMovesLeftMission", "ExtraMovesIcon"},
      {"FinishLevelWithinBumpMission", "ShieldIcon"},
      {"WinWithoutBumpMission", "ShieldIcon"},
      {"CompletePaintingMission", "BackgroundIcon"},
      {"FindPaintBallMission", "BackgroundIcon"},
  };
  for (const auto& [k, icon] : icons)
    if (kind == k) return icon;
  return "WormIcon";
}

// Picks the class by its exact, case-sensitive name. Only the object is made here: title, target
// and reward keep their defaults until the caller fills them in. A new kind needs a line here and
// one in the icon table.
std::shared_ptr<Mission> MakeMission(const std::string& kind) {
  if (kind == "CollectCoinMission") return std::make_shared<CollectCoinMission>();
  if (kind == "FinishLevelWithinBumpMission")
    return std::make_shared<FinishLevelWithinBumpMission>();
  if (kind == "WormReleaseMission") return std::make_shared<WormReleaseMission>();
  if (kind == "WormBumpMission") return std::make_shared<WormBumpMission>();
  if (kind == "RankUpMission") return std::make_shared<RankUpMission>();
  if (kind == "ReachLevelMission") return std::make_shared<ReachLevelMission>();
  if (kind == "CompleteLevelMission") return std::make_shared<CompleteLevelMission>();
  if (kind == "ReachRankMission") return std::make_shared<ReachRankMission>();
  if (kind == "FindPaintBallMission") return std::make_shared<FindPaintBallMission>();
  if (kind == "CompleteLevelInTimeMission") return std::make_shared<CompleteLevelInTimeMission>();
  if (kind == "ReleaseWormsInSecondsMission")
    return std::make_shared<ReleaseWormsInSecondsMission>();
  if (kind == "FinishLevelsInSingleDayMission")
    return std::make_shared<FinishLevelsInSingleDayMission>();
  if (kind == "FinishLevelWithMovesLeftMission")
    return std::make_shared<FinishLevelWithMovesLeftMission>();
  if (kind == "WinStreakMission") return std::make_shared<WinStreakMission>();
  if (kind == "WinWithoutBumpMission") return std::make_shared<WinWithoutBumpMission>();
  if (kind == "WithoutBumpingRelease") return std::make_shared<WithoutBumpingRelease>();
  if (kind == "CompletePaintingMission") return std::make_shared<CompletePaintingMission>();
  if (kind == "CollectSpecialWormsMission") return std::make_shared<CollectSpecialWormsMission>();
  // An unknown kind gives a null pointer, which the caller has to check before using the mission.
  return nullptr;
}

}  // namespace game
