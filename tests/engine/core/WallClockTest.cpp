/*
 * Checks the conversions between ISO 8601 text, UTC instants and local calendar dates. The parsing
 * tests work on plain values, while the local-time tests install a clock of their own with
 * WallClock::SetSource and then read through LocalNow, ToLocal and FromLocal. That source is
 * shared static state pointing at an object on the test's stack, so those tests end with
 * SetSource(nullptr) before the clock goes out of scope.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/WallClock.h"

using namespace engine;

TEST(WallClock, IsoRoundTripAndRejects) {
  SystemTime t = MakeUtc(2026, 12, 26, 9, 8, 37) + std::chrono::milliseconds(123);
  EXPECT_EQ(FormatIso8601(t), "2026-12-26T09:08:37.123Z");
  EXPECT_EQ(ParseIso8601("2026-12-26T09:08:37.123Z"), t);
  // 10:08 at one hour ahead of UTC is 09:08 UTC, so a positive offset is subtracted.
  EXPECT_EQ(ParseIso8601("2026-12-26T10:08:37.123+01:00"), t);
  for (const char* bad : {"", "12/26/2026 09:08:37", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z",
                          "2026-12-26T09:08:37", "2026-12-26T09:08:37Zjunk"})
    EXPECT_FALSE(ParseIso8601(bad).has_value()) << bad;
}

// The clock's 64-bit nanoseconds reach only from 1677-09 to 2262-04; a stored
// date beyond the whole years between is damage and must not overflow.
TEST(WallClock, ParsesOnlyDatesTheClockCanHold) {
  // The year limit applies to the date as written, before the offset. The last instant of 2261 at
  // -23:59 moves 23 h 59 min later to 2262-01-01 23:58:59.999 and is accepted, though text dated
  // 2262 is refused.
  struct Case {
    const char* text;
    std::optional<SystemTime> parsed;
  } cases[] = {
      {"9999-12-31T23:59:59.999Z", std::nullopt},
      {"0001-01-01T00:00:00.000Z", std::nullopt},
      {"2262-01-01T00:00:00Z", std::nullopt},
      {"1677-12-31T23:59:59Z", std::nullopt},
      {"-001-01-01T00:00:00Z", std::nullopt},
      // The edges, with the largest offsets: still inside what the clock holds.
      {"2261-12-31T23:59:59.999-23:59",
       MakeUtc(2262, 1, 1, 23, 58, 59) + std::chrono::milliseconds(999)},
      {"1678-01-01T00:00:00+23:59", MakeUtc(1677, 12, 31, 0, 1, 0)},
      {"1970-01-01T00:00:00Z", SystemTime{}},
      {"garbage", std::nullopt},
      {"2026-01-05T12:00:00.000Zjunk", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseIso8601(c.text), c.parsed) << c.text;
}

TEST(WallClock, InjectedClockGivesLocalDates) {
  // 23:30 UTC plus 60 minutes is 00:30 on 1 January, so day, month and year all roll over
  // together.
  ManualWallClock clock(MakeUtc(2026, 12, 31, 23, 30), 60);
  WallClock::SetSource(&clock);
  LocalDateTime local = WallClock::LocalNow();
  EXPECT_EQ(local.year, 2027);
  EXPECT_EQ(local.month, 1);
  EXPECT_EQ(local.day, 1);
  EXPECT_EQ(local.hour, 0);
  EXPECT_EQ(local.dayOfWeek, 5);  // a Friday
  clock.Advance(std::chrono::hours(24));
  EXPECT_EQ(WallClock::LocalNow().dayNumber, local.dayNumber + 1);
  WallClock::SetSource(nullptr);
}

TEST(WallClock, ALocalDateTimeGoesBackToItsMoment) {
  ManualWallClock clock(MakeUtc(2026, 12, 31, 23, 30), 60);
  WallClock::SetSource(&clock);
  LocalDateTime end = WallClock::LocalNow();  // 2027-01-01 00:30 local
  end.hour = 23;
  end.minute = 59;
  end.second = 59;
  end.millisecond = 0;
  EXPECT_EQ(WallClock::FromLocal(end), MakeUtc(2027, 1, 1, 22, 59, 59));
  const SystemTime t = MakeUtc(2026, 6, 1, 12, 0, 0) + std::chrono::milliseconds(250);
  EXPECT_EQ(WallClock::FromLocal(WallClock::ToLocal(t)), t);
  WallClock::SetSource(nullptr);
}

// A zone that moves from UTC+1 to UTC+2 at 2027-03-28 01:00 UTC.
class SummerTimeClock final : public IWallClock {
 public:
  // The present lies before the change of offset, so converting an April date with the offset of
  // now would come out an hour late.
  SystemTime Now() const override { return MakeUtc(2027, 3, 25, 12); }
  int UtcOffsetMinutes(SystemTime t) const override {
    return t < MakeUtc(2027, 3, 28, 1) ? 60 : 120;
  }
};

TEST(WallClock, ALocalDateTimeAtAKeptOffsetAndDaysPastTheMonthsEnd) {
  SummerTimeClock clock;
  WallClock::SetSource(&clock);
  LocalDateTime end = WallClock::LocalNow();  // Thursday 25 March, 13:00 local
  end.day += 7;                               // 32 March
  end.hour = 23;
  end.minute = 59;
  end.second = 59;
  // At the offset of the moment itself (summer time) and at the kept one.
  EXPECT_EQ(WallClock::FromLocal(end), MakeUtc(2027, 4, 1, 21, 59, 59));
  // The second argument overrides the zone: 23:59:59 less 60 minutes is 22:59:59, against 21:59:59
  // with the 120 of summer time.
  EXPECT_EQ(WallClock::FromLocal(end, 60), MakeUtc(2027, 4, 1, 22, 59, 59));
  // Day 35 of December is 4 January, and five hours behind UTC then pushes 23:59:59 to 04:59:59 on
  // the 5th.
  LocalDateTime yearEnd{2026, 12, 28 + 7, 23, 59, 59};
  EXPECT_EQ(WallClock::FromLocal(yearEnd, -300), MakeUtc(2027, 1, 5, 4, 59, 59));
  WallClock::SetSource(nullptr);
}
