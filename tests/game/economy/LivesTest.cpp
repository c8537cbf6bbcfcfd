/*
 * Checks how lives are lost, recharged, paused and saved, and how the lives display shows them.
 * Most tests write the store as an earlier session would have left it, load a LivesManager and
 * read back both the manager and the store. Two clocks are at work: Advance moves the wall clock,
 * from which waiting times are computed, while Seconds runs engine frames, in which the manager's
 * routines and the display catch up. Neither moves the other, so a test of a running game advances
 * the wall clock first and then runs frames.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <optional>
#include <string>

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/economy/LivesManager.h"
#include "game/economy/LivesUI.h"
#include "tests/game/economy/EconomyFixture.h"

using game::LivesManager;
using game::LivesUI;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

class LivesTest : public economytest::EconomyTest {
 protected:
  // Has to run before Load, since the manager takes its state from these keys while it is being
  // created. The date is written in the same ISO 8601 form the manager saves.
  void StoreLives(int lives, engine::SystemTime lostAt) {
    store.SetInt("CurrentLives", lives);
    store.SetString("LastLifeLostTime", engine::FormatIso8601(lostAt));
  }
  void StorePause(engine::SystemTime start, int durationSeconds) {
    store.SetString("PausedLives", engine::FormatIso8601(start));
    store.SetInt("PausedDuration", durationSeconds);
  }
  // The tests read the manager straight after this call with no frame in between, so loading must
  // be finished by the time AddComponent returns.
  LivesManager* Load() { return Make<LivesManager>("LivesManager"); }
  // Goes through whole milliseconds, so fractions of a second survive, and a negative value sets
  // the clock back.
  void Advance(double s) { clock.Advance(milliseconds(static_cast<int64_t>(s * 1000.0))); }

  const engine::SystemTime t0 = clock.Now();
};

TEST_F(LivesTest, AFreshInstallHasFiveLivesAndNothingToWaitFor) {
  LivesManager* lives = Load();
  EXPECT_EQ(lives->CurrentLives(), 5);
  EXPECT_EQ(lives->TimeUntilNextLife(), milliseconds(0));
  EXPECT_FALSE(lives->IsPaused());
  EXPECT_TRUE(lives->IsRechargeRoutineRunning());
}

struct AwayCase {
  // Becomes part of the test's name, so it must be unique and hold letters, digits or underscores,
  // without spaces.
  const char* name;
  int livesAtExit;
  double secondsAway;  // negative: the clock was set back
  int lives;
  double secondsToNextLife;  // 0: full
};

class LivesAwayTest : public LivesTest, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(LivesAwayTest, LivesRechargeWhileTheGameIsClosed) {
  const AwayCase& c = GetParam();
  StoreLives(c.livesAtExit, t0);
  Advance(c.secondsAway);
  LivesManager* lives = Load();
  EXPECT_EQ(lives->CurrentLives(), c.lives);
  EXPECT_EQ(lives->TimeUntilNextLife(),
            milliseconds(static_cast<int64_t>(c.secondsToNextLife * 1000.0)));
  EXPECT_EQ(store.GetInt("CurrentLives"), c.lives);
  // A full count has no recharge pending, which the manager marks by setting the loss time to
  // EarliestTime.
  if (c.lives == 5) {
    EXPECT_EQ(lives->LastLifeLostTime(), LivesManager::EarliestTime());
  }
}

// Whole intervals of 900 s become lives and the rest counts towards the next one: 2000 s is two
// intervals and 200 s, so 2 lives become 4 with 700 s to wait. A day holds 96 intervals, but the
// count stops at 5. A negative time away gives no life and a full new wait.
INSTANTIATE_TEST_SUITE_P(
    Table, LivesAwayTest,
    ::testing::Values(AwayCase{"NoTimeAway", 0, 0.0, 0, 900.0},
                      AwayCase{"OneSecondShort", 0, 899.0, 0, 1.0},
                      AwayCase{"OneInterval", 0, 900.0, 1, 900.0},
                      AwayCase{"FourIntervalsAndASecond", 0, 4 * 900.0 + 1.0, 4, 899.0},
                      AwayCase{"PartOfAnIntervalCarriesOver", 2, 2000.0, 4, 700.0},
                      AwayCase{"LongAwayFillsUp", 1, 86400.0, 5, 0.0},
                      AwayCase{"ClockSetBackCountsFromNow", 2, -600.0, 2, 900.0}),
    [](const ::testing::TestParamInfo<AwayCase>& p) { return p.param.name; });

TEST_F(LivesTest, AClockSetBackMovesTheStoredLossToNow) {
  // A loss five hours ahead would otherwise mean a wait of 5 h 15 min for the next life.
  StoreLives(2, t0 + std::chrono::hours(5));
  LivesManager* lives = Load();
  EXPECT_EQ(lives->LastLifeLostTime(), clock.Now());
  EXPECT_EQ(engine::ParseIso8601(store.GetString("LastLifeLostTime")), clock.Now());
  EXPECT_TRUE(logs.Contains("the clock was set back", engine::LogLevel::Warn));
}

TEST_F(LivesTest, ALostLifeComesBackAfterNineHundredSecondsAndEachLossRestartsTheClock) {
  LivesManager* lives = Load();
  int lost = 0;
  lives->onLifeLost.AddListener([&] { ++lost; });
  lives->LoseLife();
  EXPECT_EQ(lives->CurrentLives(), 4);
  EXPECT_EQ(lost, 1);
  EXPECT_EQ(engine::ParseIso8601(store.GetString("LastLifeLostTime")), clock.Now())
      << "stored as ISO 8601, read back exactly";
  Advance(600);
  lives->LoseLife();  // the second loss restarts the clock
  // 1499 s have now passed since the first loss but 899 s since the second, so a life at this
  // point would show that the clock had not restarted.
  Advance(899);
  // Runs 66 frames, a little over a second, so that the recharge routine gets a turn to look at
  // the wall clock.
  Seconds(1.1);
  EXPECT_EQ(lives->CurrentLives(), 3);
  Advance(1);
  Seconds(1.1);
  EXPECT_EQ(lives->CurrentLives(), 4);
  Advance(900);
  Seconds(1.1);
  EXPECT_EQ(lives->CurrentLives(), 5);
  EXPECT_EQ(lives->LastLifeLostTime(), LivesManager::EarliestTime());
}

TEST_F(LivesTest, LosingAtZeroAndAddingAtFullDoNothing) {
  StoreLives(0, t0);
  LivesManager* lives = Load();
  int lost = 0, gained = 0;
  lives->onLifeLost.AddListener([&] { ++lost; });
  lives->onLifeGained.AddListener([&] { ++gained; });
  lives->LoseLife();
  EXPECT_EQ(lives->CurrentLives(), 0);
  // Nine is cut to the five that fit, and the event fires once for the call, not once per life.
  // Unlike a recharge that reaches five, this leaves the loss time as it was.
  lives->AddLives(9);
  EXPECT_EQ(lives->CurrentLives(), 5);
  EXPECT_EQ(lives->LastLifeLostTime(), t0) << "adding keeps the recharge clock";
  lives->AddLives(1);
  EXPECT_EQ(lost, 0);
  EXPECT_EQ(gained, 1);
}

TEST_F(LivesTest, AnUnlimitedPauseProtectsLivesAndEndsWhenLessThanAMinuteRemains) {
  StoreLives(3, t0);
  LivesManager* lives = Load();
  // The argument is in minutes while the stored duration is in seconds, hence 1800 below.
  lives->PauseLives(30);
  EXPECT_TRUE(lives->IsPaused());
  EXPECT_TRUE(lives->IsPausedRoutineRunning());
  EXPECT_FALSE(lives->IsRechargeRoutineRunning());
  EXPECT_EQ(store.GetInt("PausedDuration"), 1800);
  // A loss during the pause changes neither the count nor the loss time, which is why the recharge
  // sum at the end can still start from t0.
  lives->LoseLife();
  EXPECT_EQ(lives->CurrentLives(), 3);

  // With 61 s left the pause holds; two seconds later 59 s are left, under the one-minute limit,
  // and it ends.
  Advance(1800 - 61);
  Seconds(1.1);
  EXPECT_TRUE(lives->IsPaused());
  Advance(2);
  Seconds(1.1);
  EXPECT_FALSE(lives->IsPaused());
  EXPECT_FALSE(store.HasKey("PausedLives"));
  EXPECT_FALSE(store.HasKey("PausedDuration"));
  EXPECT_TRUE(lives->IsRechargeRoutineRunning());
  // 1741 s since the last loss, the pause's time included: one life back, 841 s served.
  EXPECT_EQ(lives->CurrentLives(), 4);
  EXPECT_EQ(lives->TimeUntilNextLife(), seconds(59));
}

TEST_F(LivesTest, ExtendingAPauseRestartsItsClockWithTheSumOfBothRewards) {
  LivesManager* lives = Load();
  lives->PauseLives(60);
  Advance(50 * 60);
  // Ten of the 60 minutes are left here, yet the result is 90, not 40: the full durations are
  // added and the start moves to now.
  lives->PauseLives(30);
  EXPECT_EQ(lives->TimeUntilUnpaused(), seconds(90 * 60));
}

TEST_F(LivesTest, AStoredPauseIsComparedInSecondsAtLoad) {
  // Ten minutes into a thirty-minute pause: still running.
  StorePause(t0 - std::chrono::minutes(10), 1800);
  LivesManager* running = Load();
  EXPECT_TRUE(running->IsPaused());
  EXPECT_EQ(running->TimeUntilUnpaused(), seconds(20 * 60));
  // Removes the first manager at once, without waiting for a frame, so it can't act on the keys
  // written for the second one.
  engine::DestroyImmediate(&running->gameObject());

  // Run out while the game was closed: settled at once, not shown as unlimited.
  StorePause(t0 - std::chrono::minutes(40), 1800);
  LivesManager* expired = Load();
  EXPECT_FALSE(expired->IsPaused());
  EXPECT_FALSE(store.HasKey("PausedLives"));
  EXPECT_FALSE(store.HasKey("PausedDuration"));
  EXPECT_TRUE(expired->IsRechargeRoutineRunning());
}

TEST_F(LivesTest, APauseStartedInTheFutureRunsFromNowAndStillEnds) {
  StorePause(t0 + std::chrono::hours(24), 1800);
  LivesManager* lives = Load();
  EXPECT_TRUE(lives->IsPaused());
  EXPECT_EQ(lives->TimeUntilUnpaused(), seconds(1800)) << "never longer than the reward";
  EXPECT_EQ(engine::ParseIso8601(store.GetString("PausedLives")), clock.Now());
  lives->PauseLives(30);  // the keys are there: the pause must still get its routine
  EXPECT_TRUE(lives->IsPausedRoutineRunning());
  // The second reward made the pause 1800 + 1800 = 3600 s long, counted from now, so this uses up
  // exactly all of it.
  Advance(3600);
  Seconds(1.1);
  EXPECT_FALSE(lives->IsPaused());
  EXPECT_TRUE(lives->IsRechargeRoutineRunning());
}

TEST_F(LivesTest, AClockSetBackDuringAPauseKeepsWhatWasUsed) {
  LivesManager* lives = Load();
  lives->PauseLives(30);
  Advance(600);
  // Lets the paused routine see the 600 s used before the clock jumps; the 1200 s expected below
  // are 1800 less those.
  Seconds(1.1);
  clock.Set(t0 - std::chrono::hours(24));
  Seconds(1.1);
  EXPECT_TRUE(lives->IsPaused());
  EXPECT_EQ(lives->TimeUntilUnpaused(), seconds(1200));
  // Takes the remaining time from 1200 s to 59 s, again just under the one-minute limit.
  clock.Advance(std::chrono::seconds(1200 - 59));
  Seconds(1.1);
  EXPECT_FALSE(lives->IsPaused());
}

TEST_F(LivesTest, AnUnreadableDateIsTreatedAsAbsentWithALoggedError) {
  store.SetInt("CurrentLives", 2);
  store.SetString("LastLifeLostTime", "26/12/2026 09:08:37");
  store.SetString("PausedLives", "Montag, 2. März");
  store.SetInt("PausedDuration", 1800);
  LivesManager* lives = Load();
  EXPECT_EQ(lives->CurrentLives(), 2);
  // Two lives leave a recharge pending, so it needs a starting moment; now gives the longest wait,
  // 900 s, and no free lives.
  EXPECT_EQ(lives->LastLifeLostTime(), clock.Now()) << "a missing loss time counts as now";
  EXPECT_EQ(lives->TimeUntilNextLife(), seconds(900));
  EXPECT_FALSE(lives->IsPaused());
  // A duration is useless without a readable start, so it is removed along with the pause.
  EXPECT_FALSE(store.HasKey("PausedDuration"));
  EXPECT_TRUE(logs.Contains("\"LastLifeLostTime\" is not a date (\"26/12/2026 09:08:37\")",
                            engine::LogLevel::Error));
  EXPECT_TRUE(logs.Contains("\"PausedLives\" is not a date", engine::LogLevel::Error));
}

// Whatever a damaged store holds: a date outside the years the clock can hold
// or a number outside its range reads as absent or the nearest sane value,
// with one logged error, and nothing overflows later.
struct DamagedLivesCase {
  const char* name;
  // An empty optional leaves the key unwritten, which differs from storing 0.
  std::optional<int> lives;
  const char* lostAt;  // null: absent
  const char* pausedAt;
  std::optional<int> pausedDuration;
  int livesLoaded;
  double secondsToNextLife;
  double secondsUnpaused;  // 0: no pause
  // A part of the expected error line, so a case may quote just the piece that identifies the key
  // and the value.
  const char* logged;
};

class DamagedLivesTest : public LivesTest,
                         public ::testing::WithParamInterface<DamagedLivesCase> {};

TEST_P(DamagedLivesTest, ReadsAsAbsentOrTheNearestSaneValue) {
  const DamagedLivesCase& c = GetParam();
  if (c.lives) store.SetInt("CurrentLives", *c.lives);
  if (c.lostAt) store.SetString("LastLifeLostTime", c.lostAt);
  if (c.pausedAt) store.SetString("PausedLives", c.pausedAt);
  if (c.pausedDuration) store.SetInt("PausedDuration", *c.pausedDuration);
  LivesManager* lives = Load();
  EXPECT_EQ(lives->CurrentLives(), c.livesLoaded);
  EXPECT_EQ(lives->TimeUntilNextLife(),
            milliseconds(static_cast<int64_t>(c.secondsToNextLife * 1000.0)));
  EXPECT_EQ(lives->IsPaused(), c.secondsUnpaused > 0);
  EXPECT_EQ(lives->TimeUntilUnpaused(),
            milliseconds(static_cast<int64_t>(c.secondsUnpaused * 1000.0)));
  if (c.secondsUnpaused == 0) {
    EXPECT_FALSE(store.HasKey("PausedDuration"));
  }
  EXPECT_TRUE(logs.Contains(c.logged, engine::LogLevel::Error)) << c.logged;

  // The game goes on from there without overflowing: a loss, a pause extended.
  lives->LoseLife();
  // In the case loaded with the longest pause, adding 1800 s would pass the limit, so the sum has
  // to be capped as well as the loaded value.
  lives->PauseLives(30);
  EXPECT_TRUE(lives->IsPaused());
  EXPECT_GT(lives->TimeUntilUnpaused(), seconds(0));
  EXPECT_LE(lives->TimeUntilUnpaused(), seconds(LivesManager::MAX_PAUSE_SECONDS));
  // No pause may be longer than this, so one advance is enough to end it in every case of the
  // table.
  Advance(LivesManager::MAX_PAUSE_SECONDS);
  Seconds(1.1);
  EXPECT_FALSE(lives->IsPaused());
}

// Must be a constant expression: the table writes double{kMaxPause}, and a braced conversion from
// int to double is otherwise rejected as narrowing.
constexpr int kMaxPause = LivesManager::MAX_PAUSE_SECONDS;

// The dates in years 1 and 9999 are well-formed ISO 8601 but still count as unreadable, because
// the clock can't hold them. Numbers are clamped instead: 7 lives load as 5 with nothing to wait
// for, and INT_MIN lives load as 0 with a full wait. A negative pause duration leaves no pause at
// all.
INSTANTIATE_TEST_SUITE_P(
    Table, DamagedLivesTest,
    ::testing::Values(
        DamagedLivesCase{"LossInYear9999", 0, "9999-12-31T23:59:59.999Z", nullptr, std::nullopt, 0,
                         900.0, 0.0, "\"LastLifeLostTime\" is not a date (\"9999-12-31"},
        DamagedLivesCase{"LossInYear1", 0, "0001-01-01T00:00:00.000Z", nullptr, std::nullopt, 0,
                         900.0, 0.0, "\"LastLifeLostTime\" is not a date (\"0001-01-01"},
        DamagedLivesCase{"LossNotADate", 2, "26/12/2026 09:08:37", nullptr, std::nullopt, 2, 900.0,
                         0.0, "\"LastLifeLostTime\" is not a date (\"26/12/2026"},
        DamagedLivesCase{"PauseFromYear9999", 3, nullptr, "9999-12-31T23:59:59.999Z", 1800, 3,
                         900.0, 0.0, "\"PausedLives\" is not a date (\"9999-12-31"},
        DamagedLivesCase{"PauseFromYear1", 3, nullptr, "0001-01-01T00:00:00.000Z", 1800, 3, 900.0,
                         0.0, "\"PausedLives\" is not a date (\"0001-01-01"},
        DamagedLivesCase{"PauseOfIntMax", 3, nullptr, "2026-03-02T09:00:00.000Z", INT_MAX, 3, 900.0,
                         double{kMaxPause},
                         "LivesManager: the stored \"PausedDuration\" holds 2147483647, outside "
                         "0..2592000; using 2592000"},
        DamagedLivesCase{"NegativePause", 3, nullptr, "2026-03-02T09:00:00.000Z", INT_MIN, 3, 900.0,
                         0.0, "\"PausedDuration\" holds -2147483648, outside 0..2592000"},
        DamagedLivesCase{
            "LivesAboveFive", 7, "2026-03-02T09:00:00.000Z", nullptr, std::nullopt, 5, 0.0, 0.0,
            "LivesManager: the stored \"CurrentLives\" holds 7, outside 0..5; using 5"},
        DamagedLivesCase{"LivesBelowZero", INT_MIN, "2026-03-02T09:00:00.000Z", nullptr,
                         std::nullopt, 0, 900.0, 0.0,
                         "\"CurrentLives\" holds -2147483648, outside 0..5; using 0"}),
    [](const ::testing::TestParamInfo<DamagedLivesCase>& p) { return p.param.name; });

TEST_F(LivesTest, TheLifeTestVariantRefillsLivesAtEveryLoad) {
  game::ABTestManager::LifeTest.SetValue("no_lives");
  StoreLives(1, t0);
  // No time has passed since the stored loss, so the four extra lives come from the variant and
  // not from recharging.
  EXPECT_EQ(Load()->CurrentLives(), 5);
}

TEST(LivesUIFormat, TimersShowMinutesAndSecondsOrTheUnlimitedTimeLeft) {
  // Both formats cut off and never round up: 899.5 s stays 14:59, and a millisecond under an hour
  // is 59m. Negative time reads as zero.
  EXPECT_EQ(LivesUI::FormatMinutesSeconds(milliseconds(899'500)), "14:59");
  EXPECT_EQ(LivesUI::FormatMinutesSeconds(milliseconds(60'000)), "01:00");
  EXPECT_EQ(LivesUI::FormatMinutesSeconds(milliseconds(-5'000)), "00:00");
  EXPECT_EQ(LivesUI::FormatUnlimited(std::chrono::minutes(120)), "2h");
  EXPECT_EQ(LivesUI::FormatUnlimited(std::chrono::minutes(60)), "1h");
  EXPECT_EQ(LivesUI::FormatUnlimited(std::chrono::minutes(60) - milliseconds(1)), "59m");
  EXPECT_EQ(LivesUI::FormatUnlimited(std::chrono::minutes(30) - milliseconds(900)), "29m");
}

TEST_F(LivesTest, TheDisplayShowsTheCountTimerAndUnlimitedImage) {
  LivesManager* lives = Load();
  engine::GameObject* root = engine::ui::UIFactory::CreateUIObject("Lives");
  // Kept inactive until the three fields below are set, so that LivesUI starts with its texts and
  // image in place.
  root->SetActive(false);
  auto* rt = engine::ui::RectTransform::Of(*root);
  auto* count = engine::ui::UIFactory::CreateText("Count", rt, {100, 100}, "");
  auto* timer = engine::ui::UIFactory::CreateText("Timer", rt, {100, 100}, "");
  engine::GameObject* unlimited = engine::ui::UIFactory::CreateUIObject("Unlimited", rt);
  auto* ui = root->AddComponent<LivesUI>();
  ui->livesText = count;
  ui->rechargeTimerText = timer;
  ui->unlimitImg = unlimited;
  root->SetActive(true);
  Frames(1);
  EXPECT_EQ(count->text(), "5");
  EXPECT_EQ(timer->text(), "FULL");

  lives->LoseLife();
  Advance(1);
  // Gives the display more than a second of frames to refresh; the text then shows 900 - 1 = 899
  // s.
  Seconds(1.05);
  EXPECT_EQ(count->text(), "4");
  EXPECT_EQ(timer->text(), "14:59");

  lives->PauseLives(120);
  // The wall clock stands still through these frames, so the full 120 minutes remain and read as
  // 2h.
  Seconds(1.05);
  EXPECT_FALSE(count->gameObject().activeSelf());
  EXPECT_TRUE(unlimited->activeSelf());
  EXPECT_EQ(timer->text(), "2h");
}

}  // namespace
