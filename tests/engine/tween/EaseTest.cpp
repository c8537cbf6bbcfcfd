/*
 * Checks the easing functions by the rules they share, then by a few exact values. The loops walk
 * through the enum by number, so they depend on the order in which the eases are declared. Ends,
 * symmetry and mirroring are tested over whole groups of eases; overshoot, bounce and flash have
 * checks of their own.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using namespace engine;

namespace {

// Works for 0 up to kEaseCount - 1, provided the enum values run without gaps.
Ease EaseAt(int i) {
  return static_cast<Ease>(i);
}

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  for (int i = 0; i < kEaseCount; ++i) {
    SCOPED_TRACE(EaseName(EaseAt(i)));
    // The ends must be exact, not merely near, so that a finished tween lands on its target.
    EXPECT_EQ(Evaluate(EaseAt(i), 0.0f), 0.0f);
    EXPECT_EQ(Evaluate(EaseAt(i), 1.0f), 1.0f);
    // Just inside the ends the curves must already be close (no jump).
    EXPECT_NEAR(Evaluate(EaseAt(i), 1e-4f), 0.0f, 0.02f);
    // The tolerance has to be this wide for the circular eases, which are steepest at an end:
    // 0.0001 away from it they already differ by about 0.014.
    EXPECT_NEAR(Evaluate(EaseAt(i), 1.0f - 1e-4f), 1.0f, 0.02f);
    // Out of range progress is clamped.
    EXPECT_EQ(Evaluate(EaseAt(i), -0.5f), 0.0f);
    EXPECT_EQ(Evaluate(EaseAt(i), 1.5f), 1.0f);
  }
}

TEST(EaseTest, InOutEasesArePointSymmetricAroundTheMiddle) {
  const Ease inOut[] = {Ease::InOutSine,  Ease::InOutQuad,  Ease::InOutCubic, Ease::InOutQuart,
                        Ease::InOutQuint, Ease::InOutExpo,  Ease::InOutCirc,  Ease::InOutElastic,
                        Ease::InOutBack,  Ease::InOutBounce};
  for (Ease e : inOut) {
    SCOPED_TRACE(EaseName(e));
    EXPECT_NEAR(Evaluate(e, 0.5f), 0.5f, 1e-5f);
    // Symmetry about (0.5, 0.5) means that the values at t and 1 - t add up to 1.
    for (float t : {0.1f, 0.2f, 0.3f, 0.45f})
      EXPECT_NEAR(Evaluate(e, t) + Evaluate(e, 1 - t), 1.0f, 1e-4f);
  }
}

TEST(EaseTest, InAndOutMirrorEachOther) {
  // Steps by three because the enum lists each family as In, Out, InOut. An ease inserted in this
  // range outside that pattern would pair the wrong functions.
  for (int i = static_cast<int>(Ease::InSine); i <= static_cast<int>(Ease::InOutBounce); i += 3) {
    Ease in = EaseAt(i), out = EaseAt(i + 1);
    SCOPED_TRACE(EaseName(in));
    for (float t : {0.1f, 0.35f, 0.6f, 0.9f})
      EXPECT_NEAR(Evaluate(out, t), 1.0f - Evaluate(in, 1.0f - t), 1e-4f);
  }
}

TEST(EaseTest, BackOvershootsByItsParameter) {
  float peak = 0.0f;
  // The top of the overshoot lies somewhere inside the range, so it is searched for in steps of
  // 0.01.
  for (int i = 1; i < 100; ++i) peak = std::max(peak, Evaluate(Ease::OutBack, i / 100.0f));
  EXPECT_GT(peak, 1.05f);
  EXPECT_LT(Evaluate(Ease::InBack, 0.3f), 0.0f);
  // A larger overshoot goes further; zero overshoot is a plain cubic.
  EXPECT_GT(Evaluate(Ease::OutBack, 0.7f, 3.0f), Evaluate(Ease::OutBack, 0.7f));
  // Without overshoot InBack is t cubed, and 0.5 cubed is 0.125.
  EXPECT_NEAR(Evaluate(Ease::InBack, 0.5f, 0.0f), 0.125f, 1e-6f);
}

TEST(EaseTest, KnownValues) {
  EXPECT_FLOAT_EQ(Evaluate(Ease::Linear, 0.3f), 0.3f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.5f), 0.5f);
  // The first half is 2t², so 0.25 gives 2 * 0.0625 = 0.125.
  EXPECT_FLOAT_EQ(Evaluate(Ease::InOutQuad, 0.25f), 0.125f);
  EXPECT_FLOAT_EQ(Evaluate(Ease::OutCubic, 0.5f), 0.875f);
  // 0.5 falls in the second arc, centred on 1.5 / 2.75: 7.5625 * (0.5 - 0.54545)² + 0.75 =
  // 0.765625.
  EXPECT_NEAR(Evaluate(Ease::OutBounce, 0.5f), 0.765625f, 1e-6f);
  // Flash goes back to 0 between flashes.
  EXPECT_NEAR(Evaluate(Ease::Flash, 1.0f / 3.0f), 1.0f, 1e-5f);
  EXPECT_NEAR(Evaluate(Ease::Flash, 2.0f / 3.0f), 0.0f, 1e-5f);
}
