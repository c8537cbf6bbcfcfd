// The mission kinds driven by scripts of game events: what each counts, what
// it saves and the edge cases of its rule. Worm taps are raised on real worms
// laid in the physics world, so the kinds' blocking tests see a free or a
// blocked worm as the game would.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/WallClock.h"
#include "game/core/ABTestManager.h"
#include "game/core/ISpecialWorm.h"
#include "game/economy/LivesManager.h"
#include "game/economy/MissionKinds.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace {

using namespace std::chrono_literals;

// What a painting meta's special worm looks like to code below the meta.
class StubSpecialWorm : public engine::Component, public game::ISpecialWorm {
 public:
  int BallCount() const override { return 2; }
};

class MissionScripts : public ::testing::Test, public puzzletest::PuzzleWorld {
 protected:
  MissionScripts() {
    engine::WallClock::SetSource(&clock);
    // A free worm pointing away from everything, and two worms head to head
    // that block each other however often they are tapped.
    auto worms = puzzletest::LayBareWorms({puzzletest::Straight({0, 0, 10}, {0, 0, 1}, 3),
                                           puzzletest::Straight({3, 0, 0}, {1, 0, 0}, 4),
                                           puzzletest::Straight({6, 0, 0}, {-1, 0, 0}, 4)});
    free = worms[0].get();
    blocked = worms[1].get();
  }
  // A tap of its own marks the free worm free for the kinds that read the
  // last tap's test; no frames may run after it, or it crawls away.
  void MarkFreeTapped() {
    free->OnClick();
    ASSERT_TRUE(free->IsUnblocked());
  }
  ~MissionScripts() override {
    for (auto& m : made) m->Disable();
    engine::WallClock::SetSource(nullptr);
  }

  template <class T>
  std::shared_ptr<T> Make(const std::string& title, int target) {
    auto m = std::make_shared<T>();
    m->title = title;
    m->completionTarget = target;
    m->rewardAmount = 10;
    made.push_back(m);
    return m;
  }
  int Saved(const std::string& title) const { return store.GetInt(title + "_progress", -1); }

  // One step of a script: a letter per event.
  //   L level loaded, C level completed, F tap on a free worm, B tap on a
  //   blocked worm, R a worm released.
  void Play(const std::string& script) {
    for (char c : script) switch (c) {
        case 'L':
          hub->OnLevelLoaded.InvokeEvent(nullptr);
          break;
        case 'C':
          hub->OnLevelCompleted.InvokeEvent(nullptr);
          break;
        case 'F':
          hub->OnWormClicked.InvokeEvent(free);
          break;
        case 'B':
          hub->OnWormClicked.InvokeEvent(blocked);
          break;
        case 'R':
          hub->OnWormReleased.InvokeEvent(free);
          break;
        default:
          FAIL() << "unknown step " << c;
      }
  }

  engine::ManualWallClock clock{engine::MakeUtc(2026, 3, 2, 9)};
  game::Worm* free = nullptr;
  game::Worm* blocked = nullptr;
  std::vector<std::shared_ptr<game::Mission>> made;
};

// ---- the tap kinds ----

struct TapCase {
  const char* script;
  int progress;
  int saved;  // -1: nothing saved
};

class WithoutBumpingScript : public MissionScripts,
                             public ::testing::WithParamInterface<TapCase> {};

TEST_P(WithoutBumpingScript, CountsFreeTapsInARowAndKeepsTheBest) {
  const TapCase& c = GetParam();
  auto m = Make<game::WithoutBumpingRelease>("Row", 4);
  m->Activate();
  Play(c.script);
  EXPECT_EQ(m->Progress(), c.progress) << c.script;
  EXPECT_EQ(Saved("Row"), c.saved) << c.script;
}

INSTANTIATE_TEST_SUITE_P(Table, WithoutBumpingScript,
                         ::testing::Values(TapCase{"LFFB", 0, -1},   // a bump ends the run
                                           TapCase{"LFFBFC", 1, 1},  // saved at the level's end
                                           TapCase{"LFFFFBC", 4,
                                                   4},  // reached: a later bump changes nothing
                                           TapCase{"LFFFC"
                                                   "LFC",
                                                   3, 3},  // the best of 3 stays over a run of 1
                                           // The best so far is refreshed at each save: 3, then 2
                                           // keeps 3, then 1 still keeps 3 (it never goes down).
                                           TapCase{"LFFFC"
                                                   "LFFC"
                                                   "LFC",
                                                   3, 3},
                                           TapCase{"LFFC"
                                                   "LFFFC"
                                                   "LFC",
                                                   3, 3}));

TEST_F(MissionScripts, WithoutBumpingLoadsTheBestAndNeverLowersIt) {
  store.SetInt("Row_progress", 2);
  auto m = Make<game::WithoutBumpingRelease>("Row", 5);
  m->Activate();
  Play("LFFFC");
  EXPECT_EQ(Saved("Row"), 3);
  Play("LFC");
  EXPECT_EQ(Saved("Row"), 3) << "a shorter run after a better one keeps the better";
  Play("LFFFFFC");
  EXPECT_EQ(Saved("Row"), 5);
  EXPECT_TRUE(m->IsCompleted());
}

class WinWithoutBumpScript : public MissionScripts,
                             public ::testing::WithParamInterface<TapCase> {};

TEST_P(WinWithoutBumpScript, ALevelWonWithNoBlockedTapSetsIt) {
  const TapCase& c = GetParam();
  MarkFreeTapped();
  auto m = Make<game::WinWithoutBumpMission>("Clean", 1);
  m->Activate();
  Play(c.script);
  EXPECT_EQ(m->Progress(), c.progress) << c.script;
  EXPECT_EQ(Saved("Clean"), c.saved) << c.script;
}

INSTANTIATE_TEST_SUITE_P(Table, WinWithoutBumpScript,
                         ::testing::Values(TapCase{"LFFC", 1, 1}, TapCase{"LFBFC", 0, -1},
                                           // A new level clears the last level's bumps.
                                           TapCase{"LBLFC", 1, 1}, TapCase{"LFB", 0, -1},
                                           // Set once: later bumps do not unset it.
                                           TapCase{"LCLBC", 1, 1}));

class WormBumpScript : public MissionScripts, public ::testing::WithParamInterface<TapCase> {};

TEST_P(WormBumpScript, CountsTapsOnBlockedWormsUpToTheTarget) {
  const TapCase& c = GetParam();
  MarkFreeTapped();
  auto m = Make<game::WormBumpMission>("Bumps", 3);
  m->Activate();
  Play(c.script);
  EXPECT_EQ(m->Progress(), c.progress) << c.script;
  EXPECT_EQ(Saved("Bumps"), c.saved) << c.script;
}

INSTANTIATE_TEST_SUITE_P(Table, WormBumpScript,
                         ::testing::Values(TapCase{"FFF", 0, -1}, TapCase{"LFBFB", 2, 2},
                                           // Levels do not matter; the target caps it.
                                           TapCase{"BLBCBB", 3, 3}));

TEST_F(MissionScripts, AWonWithoutBumpMissionSetBeforeListensToNothing) {
  store.SetInt("Clean_progress", 1);
  auto m = Make<game::WinWithoutBumpMission>("Clean", 1);
  m->Activate();
  EXPECT_EQ(m->Progress(), 1);
  EXPECT_EQ(hub->OnLevelCompleted.ListenerCount(), 0u);
}

// ---- the level kinds ----

TEST_F(MissionScripts, WinStreakCountsWinsAndALostLifeResetsIt) {
  auto* lives = engine::GameObject::Create("Lives")->AddComponent<game::LivesManager>();
  auto m = Make<game::WinStreakMission>("Streak", 3);
  store.SetInt("Streak_progress", 2);
  m->Activate();
  lives->LoseLife();
  EXPECT_EQ(m->Progress(), 0);
  EXPECT_EQ(Saved("Streak"), 0);
  EXPECT_TRUE(logs.Contains("Life lost, win streak reset."));
  Play("CC");
  EXPECT_FALSE(m->IsCompleted());
  Play("C");
  EXPECT_TRUE(m->IsCompleted());
  EXPECT_EQ(Saved("Streak"), 3);

  // Finished before: it listens to nothing.
  m->Disable();
  auto again = Make<game::WinStreakMission>("Streak", 3);
  again->Activate();
  lives->LoseLife();
  EXPECT_EQ(again->Progress(), 3);
}

TEST_F(MissionScripts, MovesLeftShowTheMovesUntilARestartAndSaveOnlyASuccess) {
  game::Level* level =
      LoadLevel(File("Lvl_Moves", {puzzletest::Straight({0, 0, 20}, {0, 0, 1}, 3)}));
  // Moves left are the level's moves less those made; bought moves count
  // as made ones below zero.
  auto m = Make<game::FinishLevelWithMovesLeftMission>("Spare", 5);
  m->Activate();
  level->StateData().movedCount = level->MaxMoveCount() - 3;
  hub->OnLevelCompleted.InvokeEvent(level);
  EXPECT_EQ(m->Progress(), 3);
  EXPECT_EQ(Saved("Spare"), -1);
  m->Disable();
  auto restarted = Make<game::FinishLevelWithMovesLeftMission>("Spare", 5);
  restarted->Activate();
  EXPECT_EQ(restarted->Progress(), 0) << "the last saved value";
  level->StateData().movedCount = level->MaxMoveCount() - 6;
  hub->OnLevelCompleted.InvokeEvent(level);
  EXPECT_EQ(restarted->Progress(), 5);
  EXPECT_EQ(Saved("Spare"), 5);
}

struct TimeCase {
  double seconds;
  int target;
  bool completed;
};

class InTimeScript : public MissionScripts, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(InTimeScript, ElapsedSecondsRoundHalvesToEven) {
  const TimeCase& c = GetParam();
  auto m = Make<game::CompleteLevelInTimeMission>("Fast", 1);
  m->targetTimeInSeconds = c.target;
  m->Activate();
  Play("L");
  Frames(static_cast<int>(c.seconds * 60.0 + 0.5));
  Play("C");
  EXPECT_EQ(m->Progress(), c.completed ? 1 : 0) << c.seconds << " s, target " << c.target;
  EXPECT_EQ(Saved("Fast"), c.completed ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(Table, InTimeScript,
                         ::testing::Values(TimeCase{0.5, 1, true},   // 0.5 rounds to 0
                                           TimeCase{1.5, 2, false},  // 1.5 rounds to 2
                                           TimeCase{2.5, 3, true},   // 2.5 rounds to 2
                                           TimeCase{2.45, 3, true}, TimeCase{2.55, 3, false}));

TEST_F(MissionScripts, InTimeCountsFromTheLevelsLoadAndStopsOnceSet) {
  auto m = Make<game::CompleteLevelInTimeMission>("Fast", 1);
  m->targetTimeInSeconds = 2;
  m->Activate();
  Play("L");
  Frames(180);
  Play("C");
  EXPECT_EQ(m->Progress(), 0);
  Frames(60);
  Play("L");
  Frames(60);
  Play("C");
  EXPECT_EQ(m->Progress(), 1);
  EXPECT_EQ(Saved("Fast"), 1);
}

// ---- releases in a time ----

TEST_F(MissionScripts, TenReleasesAreNeverEnoughHoweverFast) {
  auto m = Make<game::ReleaseWormsInSecondsMission>("Burst", 1);
  m->Activate();
  Play("RRRRRRRRRR");  // ten in one frame
  EXPECT_EQ(m->Progress(), 0);
  Play("R");
  EXPECT_EQ(m->Progress(), 1);
  EXPECT_EQ(Saved("Burst"), 1);
}

TEST_F(MissionScripts, TheEleventhReleaseTestsTheSpanOfTheLastTen) {
  auto m = Make<game::ReleaseWormsInSecondsMission>("Burst", 1);
  m->Activate();
  Play("R");
  Frames(90);
  // Ten releases 0.1 s apart: 0.9 s from the second to the eleventh.
  for (int i = 0; i < 9; ++i) {
    Play("R");
    Frames(6);
  }
  EXPECT_EQ(m->Progress(), 0);
  Play("R");
  EXPECT_EQ(m->Progress(), 1);
}

TEST_F(MissionScripts, ReleasesSpreadOverMoreThanTheTimeDoNotCountAndLevelsKeepTheTimes) {
  auto m = Make<game::ReleaseWormsInSecondsMission>("Burst", 1);
  m->wormCount = 3;
  m->targetTimeInSeconds = 1;
  m->Activate();
  for (int i = 0; i < 8; ++i) {
    Play("R");
    Frames(33);  // 0.55 s apart: the last three span 1.1 s
  }
  EXPECT_EQ(m->Progress(), 0);
  Play("LR");
  EXPECT_EQ(m->Progress(), 0);
  Frames(1);
  Play("R");  // the release before the level still counts: 0.57 s
  EXPECT_EQ(m->Progress(), 1);
}

// ---- one day's levels on the wall clock ----

struct DayCase {
  const char* name;
  // The stored start and the clock's moment and offset at activation.
  const char* stored;
  engine::SystemTime now;
  int offsetMinutes;
  int progressAfterActivation;
};

class DayScript : public MissionScripts, public ::testing::WithParamInterface<DayCase> {};

TEST_P(DayScript, TheStoredDayDecidesWhetherTheCountGoesOn) {
  const DayCase& c = GetParam();
  store.SetString(game::FinishLevelsInSingleDayMission::PREF_DATE_KEY, c.stored);
  store.SetInt("Day_progress", 2);
  clock.Set(c.now);
  clock.SetUtcOffsetMinutes(c.offsetMinutes);
  auto m = Make<game::FinishLevelsInSingleDayMission>("Day", 3);
  m->Activate();
  EXPECT_EQ(m->Progress(), c.progressAfterActivation) << c.name;
  EXPECT_EQ(Saved("Day"), c.progressAfterActivation) << c.name;
  // The key holds a readable date of today now.
  const auto stored =
      engine::ParseIso8601(store.GetString(game::FinishLevelsInSingleDayMission::PREF_DATE_KEY));
  ASSERT_TRUE(stored.has_value()) << c.name;
  Play("C");
  EXPECT_EQ(m->Progress(), c.progressAfterActivation + 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Table, DayScript,
    ::testing::Values(
        DayCase{"same day", "2026-03-02T07:00:00.000Z", engine::MakeUtc(2026, 3, 2, 21), 0, 2},
        DayCase{"yesterday", "2026-03-01T22:00:00.000Z", engine::MakeUtc(2026, 3, 2, 9), 0, 0},
        DayCase{"just past midnight", "2026-03-01T23:59:59.000Z",
                engine::MakeUtc(2026, 3, 2, 0, 0, 1), 0, 0},
        // The clock set back a day: the stored day is not today.
        DayCase{"clock set back", "2026-03-03T08:00:00.000Z", engine::MakeUtc(2026, 3, 2, 9), 0, 0},
        // 22:00 UTC and 09:00 UTC are one UTC day, but at +3 h the first is
        // already the next local day.
        DayCase{"zone change", "2026-03-02T22:00:00.000Z", engine::MakeUtc(2026, 3, 2, 9), 180, 0},
        DayCase{"zone keeps the day", "2026-03-01T22:00:00.000Z", engine::MakeUtc(2026, 3, 2, 9),
                180, 2},
        DayCase{"unreadable", "2.3.2026 07:00:00", engine::MakeUtc(2026, 3, 2, 9), 0, 0},
        DayCase{"never set", "", engine::MakeUtc(2026, 3, 2, 9), 0, 2}),
    [](const auto& param) {
      std::string n = param.param.name;
      for (char& ch : n)
        if (ch == ' ') ch = '_';
      return n;
    });

TEST_F(MissionScripts, AnUnreadableDayIsLogged) {
  store.SetString(game::FinishLevelsInSingleDayMission::PREF_DATE_KEY, "not a date");
  Make<game::FinishLevelsInSingleDayMission>("Day", 3)->Activate();
  EXPECT_TRUE(logs.Contains("day_mission_start_date"));
}

TEST_F(MissionScripts, ADayMissionActiveOverMidnightRestartsAtOne) {
  clock.Set(engine::MakeUtc(2026, 3, 1, 20));
  auto m = Make<game::FinishLevelsInSingleDayMission>("Day", 3);
  m->Activate();
  Play("CC");
  EXPECT_EQ(m->Progress(), 2);
  clock.Advance(5h);  // 01:00 the next day
  Play("C");
  EXPECT_EQ(m->Progress(), 1);
  EXPECT_EQ(Saved("Day"), 1);
  EXPECT_EQ(store.GetString(game::FinishLevelsInSingleDayMission::PREF_DATE_KEY),
            engine::FormatIso8601(engine::MakeUtc(2026, 3, 2, 1)));
  Play("CC");
  EXPECT_TRUE(m->IsCompleted());
  Play("C");
  EXPECT_EQ(m->Progress(), 3) << "nothing counts past the target";
}

// ---- the painting kinds ----

TEST_F(MissionScripts, APaintingCompletedSetsThePaintingMission) {
  auto m = Make<game::CompletePaintingMission>("Paint", 1);
  ASSERT_TRUE(m->CanActivate());
  m->Activate();
  EXPECT_EQ(m->Progress(), 0);
  hub->OnPaintingCompleted.InvokeEvent(nullptr);
  EXPECT_EQ(m->Progress(), 1);
  EXPECT_EQ(Saved("Paint"), 1);
}

TEST_F(MissionScripts, OnlyReleasedWormsWithASpecialPartCount) {
  auto m = Make<game::CollectSpecialWormsMission>("Special", 2);
  ASSERT_TRUE(m->CanActivate());
  m->Activate();
  Play("RR");
  EXPECT_EQ(m->Progress(), 0);
  blocked->gameObject().AddComponent<StubSpecialWorm>();
  for (int i = 0; i < 3; ++i) hub->OnWormReleased.InvokeEvent(blocked);
  EXPECT_EQ(m->Progress(), 2);
  EXPECT_EQ(Saved("Special"), 2);
}

struct MetaCase {
  const char* islandMeta;
  const char* misclick;
  bool offered;
};

class PaintingKindsOffered : public MissionScripts,
                             public ::testing::WithParamInterface<MetaCase> {};

TEST_P(PaintingKindsOffered, OnlyWithThePaintingMetaAndNoMisclickVariant) {
  const MetaCase& c = GetParam();
  game::ABTestManager::IslandMetaTest.SetValue(c.islandMeta);
  game::ABTestManager::MisclickTest.SetValue(c.misclick);
  EXPECT_EQ(Make<game::CompletePaintingMission>("P", 1)->CanActivate(), c.offered);
  EXPECT_EQ(Make<game::CollectSpecialWormsMission>("S", 1)->CanActivate(), c.offered);
}

INSTANTIATE_TEST_SUITE_P(Table, PaintingKindsOffered,
                         ::testing::Values(MetaCase{"0", "00", true}, MetaCase{"1", "00", false},
                                           MetaCase{"0", "01", false}));

}  // namespace
