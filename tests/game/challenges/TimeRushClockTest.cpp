/*
 * Steps the time-limit clock of a challenge level by hand, one sixtieth of a second at a time, and
 * checks its warning, its loss and its text. A clock is set, then started, then advanced; Step
 * sums up what the advances reported. The clock counts as up once less than about a second is
 * left, so a clock of 30 loses after about 29 seconds. Freezing it, or telling it that the last
 * worm is free, stops it before that.
 */
#include <gtest/gtest.h>

#include "game/challenges/TimeRushClock.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Summary of one Step call. A firstWarningFrame of -1 means that no warning came, and the two
// durations then stay 0.
struct ClockRun {
  int frames = 0;
  int firstWarningFrame = -1;
  int timeUps = 0;
  float durationAtFirstWarning = 0.0f;
  float durationBeforeFirstWarning = 0.0f;
};

// Steps the clock frame by frame; `freedAtFrame` is the frame from which the
// level's last worm has been tapped free (-1: never).
ClockRun Step(game::TimeRushClock& clock, int frames, int freedAtFrame = -1) {
  ClockRun run;
  for (int f = 0; f < frames; ++f) {
    // Read before the advance, so that the first warning can be checked from both sides: the time
    // left just before it and just after it.
    const float before = clock.Duration();
    const auto step = clock.Advance(kFrame, freedAtFrame >= 0 && f >= freedAtFrame);
    if (step.warning && run.firstWarningFrame < 0) {
      run.firstWarningFrame = f;
      run.durationAtFirstWarning = clock.Duration();
      run.durationBeforeFirstWarning = before;
    }
    // Counted, not flagged, so a loss reported on a second frame would show up.
    if (step.timeUp) ++run.timeUps;
    ++run.frames;
  }
  return run;
}

TEST(TimeRushClock, WarnsFromSixteenSecondsAndIsUpBeforeTheLastSecondRunsOut) {
  game::TimeRushClock clock;
  clock.Set(30);
  clock.Start();
  EXPECT_EQ(clock.Text(), "0:30");
  // 31 seconds outlast the clock, so the frames after the loss are covered too.
  const ClockRun run = Step(clock, 31 * 60);
  // 17 s left shows no warning; the frame that reaches 16 s does.
  EXPECT_GT(run.durationBeforeFirstWarning, 16.0f);
  EXPECT_LE(run.durationAtFirstWarning, 16.0f);
  // The warning may come at most two frames late, at no less than about 15.97 seconds.
  EXPECT_GT(run.durationAtFirstWarning, 16.0f - 2 * kFrame);
  EXPECT_EQ(run.timeUps, 1) << "the loss is reported once";
  EXPECT_EQ(clock.Text(), "0:00");
  EXPECT_FALSE(clock.IsActive());
  EXPECT_FALSE(clock.IsRunning());
}

TEST(TimeRushClock, AThirtySecondClockIsUpAfterAboutTwentyNineSeconds) {
  game::TimeRushClock clock;
  clock.Set(30);
  clock.Start();
  // Counts the frames before the one that reports the loss: about 29 * 60 = 1740. The limit of
  // 2400 ends the loop if the clock never reports one.
  int frames = 0;
  while (!clock.Advance(kFrame, false).timeUp && frames < 40 * 60) ++frames;
  EXPECT_NEAR(frames, 29 * 60, 2);
}

TEST(TimeRushClock, WaitsForTheIntroButWarnsAtOnceWhenShort) {
  game::TimeRushClock clock;
  clock.Set(12);
  // The clock is set but not started: two seconds of frames leave it at 12, yet 12 is already
  // under 16, so frame 0 warns.
  const ClockRun waiting = Step(clock, 120);
  EXPECT_EQ(waiting.firstWarningFrame, 0);
  EXPECT_EQ(waiting.timeUps, 0);
  EXPECT_FLOAT_EQ(clock.Duration(), 12.0f);
  clock.Start();
  Step(clock, 60);
  EXPECT_EQ(clock.Text(), "0:11");
}

TEST(TimeRushClock, ACompletionFreezesTheClockWhereItStands) {
  game::TimeRushClock clock;
  clock.Set(10);
  clock.Start();
  while (clock.Duration() > 3.5f) clock.Advance(kFrame, false);
  clock.Freeze();
  const ClockRun run = Step(clock, 10 * 60);
  // Frozen at just about 3.5, the text drops the fraction. The ten seconds stepped since then
  // would otherwise have used up the clock.
  EXPECT_EQ(clock.Text(), "0:03");
  EXPECT_EQ(run.timeUps, 0);
}

TEST(TimeRushClock, TheLastWormFreedStopsTheClockBeforeItCanFailAWonLevel) {
  // The last worm is tapped free with half a second on the clock; it still
  // crawls out for longer than that before the level completes.
  game::TimeRushClock clock;
  clock.Set(3);
  clock.Start();
  int frames = 0;
  // Stops at about 1.5, half a second above the point where the clock is lost.
  while (clock.Duration() > 1.5f) {
    clock.Advance(kFrame, false);
    ++frames;
  }
  // Frame 0 means that each of the 300 advances is told the worm is free, so not one frame of the
  // remaining time is spent.
  const ClockRun run = Step(clock, 5 * 60, /*freedAtFrame=*/0);
  EXPECT_EQ(run.timeUps, 0);
  EXPECT_TRUE(clock.IsFrozen());
  EXPECT_EQ(clock.Text(), "0:01");
}

TEST(TimeRushClock, TextsAreWholeMinutesAndSeconds) {
  struct Case {
    float seconds;
    const char* text;
  };
  // Fractions are cut and not rounded (45.9 gives 0:45), seconds have two digits, and minutes are
  // not padded.
  for (const Case& c : {Case{90.0f, "1:30"}, Case{45.9f, "0:45"}, Case{0.0f, "0:00"},
                        Case{75.0f, "1:15"}, Case{600.0f, "10:00"}})
    EXPECT_EQ(game::TimeRushClock::Format(c.seconds), c.text) << c.seconds;
}

}  // namespace
