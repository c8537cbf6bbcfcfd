#include <gtest/gtest.h>

#include "engine/core/WallClock.h"

using namespace engine;

TEST(WallClock, IsoRoundTripAndRejects) {
  SystemTime t = MakeUtc(2026, 12, 26, 9, 8, 37) + std::chrono::milliseconds(123);
  EXPECT_EQ(FormatIso8601(t), "2026-12-26T09:08:37.123Z");
  EXPECT_EQ(ParseIso8601("2026-12-26T09:08:37.123Z"), t);
  EXPECT_EQ(ParseIso8601("2026-12-26T10:08:37.123+01:00"), t);
  for (const char* bad : {"", "12/26/2026 09:08:37", "2026-13-01T00:00:00Z", "2026-02-30T00:00:00Z",
                          "2026-12-26T09:08:37", "2026-12-26T09:08:37Zjunk"})
    EXPECT_FALSE(ParseIso8601(bad).has_value()) << bad;
}

TEST(WallClock, InjectedClockGivesLocalDates) {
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
