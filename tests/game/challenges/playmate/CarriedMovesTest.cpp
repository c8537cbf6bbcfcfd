#include <gtest/gtest.h>

#include "game/challenges/playmate/CarriedMoves.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Counter {
  CarriedMovesCountUp countUp;
  int added = 0;
  int refreshes = 0;
  bool textHidden = false;
  double lastMoveAt = -1;
  double labelGoneAt = -1;
  double now = 0;

  explicit Counter(int carried) {
    countUp.hideMoveText = [this] { textHidden = true; };
    countUp.showMoveText = [this] {
      textHidden = false;
      labelGoneAt = now;
    };
    countUp.refreshCounter = [this] { ++refreshes; };
    countUp.addMoves = [this](int n) {
      added += n;
      lastMoveAt = now;
    };
    countUp.Start(carried);
  }
  // Runs to the end; false when it would not end.
  bool Run() {
    for (int frame = 0; frame < 60 * 30 && countUp.Running(); ++frame) {
      now += kFrame;
      countUp.Tick(kFrame);
    }
    return !countUp.Running();
  }
};

TEST(CarriedMoves, ExactlyTheCarriedMovesArriveAtSixtyFramesASecond) {
  for (int n : {0, 1, 4, 60, 100}) {
    Counter c(n);
    ASSERT_TRUE(c.Run()) << n;
    EXPECT_EQ(c.added, n) << n;
    EXPECT_EQ(c.countUp.Added(), n) << n;
    EXPECT_FALSE(c.textHidden) << n;
    // The first tick only refreshes the counter: no grant of moves in it.
    EXPECT_EQ(c.refreshes, n == 0 ? 0 : 1) << n;
  }
}

TEST(CarriedMoves, FourMovesArriveOverAboutOnePointSixFiveSeconds) {
  Counter c(4);
  c.countUp.toMoveCountDelay = 0.5f;
  c.countUp.toMoveCountDuration = 0.3f;
  c.countUp.Start(4);
  EXPECT_TRUE(c.textHidden);
  EXPECT_TRUE(c.countUp.LabelShown());
  ASSERT_TRUE(c.Run());
  EXPECT_NEAR(c.labelGoneAt, 0.8, 2 * kFrame);
  // One second of counting, the 0.4-s pause after the first tick, one more interval.
  EXPECT_NEAR(c.lastMoveAt - c.labelGoneAt, 1.65, 2 * kFrame);
}

TEST(CarriedMoves, PausedTimeHoldsTheCount) {
  Counter c(4);
  for (int i = 0; i < 600; ++i) c.countUp.Tick(0.0f);
  EXPECT_TRUE(c.countUp.LabelShown());
  EXPECT_EQ(c.added, 0);
  ASSERT_TRUE(c.Run());
  EXPECT_EQ(c.added, 4);
}

}  // namespace
}  // namespace game::test
