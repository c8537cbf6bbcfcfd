#include <gtest/gtest.h>

#include <vector>

#include "game/services/TwFrameRateEvents.h"
#include "tests/game/services/KitFixture.h"

namespace {

struct Report {
  double t;
  float value;
};

// The design events `id` sent so far, with their real time.
std::vector<Report> Reports(const sdk::CallLog& log, const char* id) {
  std::vector<Report> out;
  for (const auto& r : log.Records())
    if (r.service == "analytics" && r.name == "design" && r.args["id"] == id)
      out.push_back({r.t, r.args["value"].get<float>()});
  return out;
}

class SpecialEventsTest : public kittest::KitFixture {
 protected:
  SpecialEventsTest() : KitFixture(1.0 / 59.5) {}
  void RunSeconds(double s) { Frames(static_cast<int>(s * 59.5 + 0.5)); }
};

TEST_F(SpecialEventsTest, ReportPeriodsAreTimedFromReadiness) {
  // Readiness only at the 10 s bound: timed from application start, the first
  // minute would count 70 s for 60 s of frames and report 51.
  config_.SetAllModes(sdk::ServiceMode::Unready);
  StartKit();
  UntilReady();
  const double readyAt = calls().Last("test", "ready")->t;
  EXPECT_NEAR(readyAt, 10.0, 0.05);

  RunSeconds(61);
  auto avg = Reports(calls(), "AverageFPS");
  ASSERT_EQ(avg.size(), 1u);
  EXPECT_EQ(avg[0].value, 59.0f);
  EXPECT_NEAR(avg[0].t - readyAt, 60.0, 0.1);

  RunSeconds(240);
  avg = Reports(calls(), "AverageFPS");
  ASSERT_EQ(avg.size(), 2u);
  EXPECT_EQ(avg[1].value, 59.0f);
  EXPECT_NEAR(avg[1].t - avg[0].t, 240.0, 0.1);
}

TEST_F(SpecialEventsTest, TimeSpentPausedIsNotCounted) {
  StartKit();
  UntilReady();
  RunSeconds(20);
  engine_.SetPaused(true);
  engine_.Tick(30.0);
  engine_.SetPaused(false);
  RunSeconds(41);
  auto avg = Reports(calls(), "AverageFPS");
  ASSERT_EQ(avg.size(), 1u);
  EXPECT_EQ(avg[0].value, 59.0f);
}

struct RateCase {
  double frameTime;
  float average;   // first report
  float critical;  // sent with the second report; 0: none sent
};

class CriticalRateTest : public kittest::KitFixture,
                         public ::testing::WithParamInterface<RateCase> {
 protected:
  CriticalRateTest() : KitFixture(GetParam().frameTime) {}
};

TEST_P(CriticalRateTest, SlowMinutesAreCountedAndSentWithTheNextAverage) {
  const RateCase c = GetParam();
  StartKit();
  UntilReady();
  Frames(static_cast<int>(305.0 / c.frameTime));

  auto avg = Reports(calls(), "AverageFPS");
  ASSERT_EQ(avg.size(), 2u);
  EXPECT_EQ(avg[0].value, c.average);
  auto critical = Reports(calls(), "CriticalFPS");
  if (c.critical == 0.0f) {
    EXPECT_TRUE(critical.empty());
  } else {
    ASSERT_EQ(critical.size(), 1u);
    EXPECT_EQ(critical[0].value, c.critical);
    EXPECT_NEAR(critical[0].t, avg[1].t, 1e-9);
  }
  // The check made in the second report's frame waits for the third report.
  EXPECT_EQ(game::TidewellSDK::TWSpecialEvents::CriticalFpsCount(), c.critical == 0.0f ? 0 : 1);
}

// 1200 frames in 61 s (19.7 per second) is critical at the default 20;
// 1290 frames a minute (21.5 per second) is not. The first check comes in the
// frame of the first average report, after it, so four checks are sent at
// the second report.
INSTANTIATE_TEST_SUITE_P(Table, CriticalRateTest,
                         ::testing::Values(RateCase{61.0 / 1200.0, 19.0f, 4.0f},
                                           RateCase{60.0 / 1290.0, 21.0f, 0.0f}));

}  // namespace
