/*
 * Checks animation curves and colour gradients against values worked out by hand; no engine is
 * needed, as both are plain functions of time. The curve tests share a pair of keys with uneven
 * tangents, so that a mixed-up tangent or a missing scale by the time span changes the result.
 * They then cover times outside the keys, the factory functions and stepped keys. The gradient
 * test checks that colour and alpha are looked up in separate key lists.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/tween/AnimationCurve.h"
#include "engine/tween/Gradient.h"

using namespace engine;

namespace {

// Two keys 2 s apart: leaves 0 with slope 2, arrives at 1 with slope -1.
AnimationCurve Pair() {
  // A key is time, value, incoming slope and outgoing slope. The first key's incoming and the last
  // key's outgoing slope are not used between the two.
  return AnimationCurve({{0.0f, 0.0f, 0.0f, 2.0f}, {2.0f, 1.0f, -1.0f, 0.0f}});
}

// Compares within a small tolerance and names the component that differs.
void ExpectColor(const glm::vec4& got, const glm::vec4& want) {
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-6f) << "component " << i;
}

}  // namespace

TEST(AnimationCurveTest, HermiteBetweenTwoKeys) {
  AnimationCurve c = Pair();
  // At the keys the values must be exact. Between them the slopes can push the curve past both: at
  // 1 s it is 0.5 + 0.5 + 0.25 = 1.25.
  EXPECT_EQ(c.Evaluate(0.0f), 0.0f);
  EXPECT_EQ(c.Evaluate(2.0f), 1.0f);
  // Hermite basis at s = 0.5 is (0.5, 0.125, 0.5, -0.125); tangents scale by the 2 s span.
  EXPECT_NEAR(c.Evaluate(1.0f), 0.125f * 2 * 2 + 0.5f * 1 + -0.125f * 2 * -1, 1e-6f);
  // s = 0.25: (0.84375, 0.140625, 0.15625, -0.046875).
  EXPECT_NEAR(c.Evaluate(0.5f), 0.140625f * 2 * 2 + 0.15625f + -0.046875f * 2 * -1, 1e-6f);
}

TEST(AnimationCurveTest, WrapModesOutsideTheKeys) {
  AnimationCurve c = Pair();
  // With no wrap mode set, times outside the keys hold the nearest end value.
  EXPECT_EQ(c.Evaluate(-3.0f), 0.0f);
  EXPECT_EQ(c.Evaluate(7.0f), 1.0f);
  c.SetPostWrap(CurveWrap::Loop);
  // The keys span 2 s, so looping takes 2.5 back to 0.5.
  EXPECT_NEAR(c.Evaluate(2.5f), c.Evaluate(0.5f), 1e-6f);
  c.SetPostWrap(CurveWrap::PingPong);
  // Ping-pong runs every second pass backwards: 2.5 is 0.5 into the return, which is 1.5. At 4.5 a
  // forward pass has begun again, giving 0.5.
  EXPECT_NEAR(c.Evaluate(2.5f), c.Evaluate(1.5f), 1e-6f);
  EXPECT_NEAR(c.Evaluate(4.5f), c.Evaluate(0.5f), 1e-6f);
  c.SetPreWrap(CurveWrap::Loop);
  // Before the first key, looping counts back from the end: -0.5 + 2 = 1.5.
  EXPECT_NEAR(c.Evaluate(-0.5f), c.Evaluate(1.5f), 1e-6f);
}

TEST(AnimationCurveTest, FactoriesAndSteps) {
  EXPECT_NEAR(AnimationCurve::Linear(0, 0, 2, 4).Evaluate(0.5f), 1.0f, 1e-6f);
  AnimationCurve ease = AnimationCurve::EaseInOut(1, 10, 3, 20);
  EXPECT_NEAR(ease.Evaluate(2.0f), 15.0f, 1e-5f);
  // A straight line from 10 to 20 over 2 s has slope 5 and would have risen by 1 after 0.2 s.
  EXPECT_LT(ease.Evaluate(1.2f) - 10.0f, 0.2f * 5.0f);  // starts slower than a line
  EXPECT_EQ(AnimationCurve::Constant(0, 1, 7).Evaluate(0.4f), 7.0f);
  // A curve without keys gives 0 and does not fail.
  EXPECT_EQ(AnimationCurve().Evaluate(3.0f), 0.0f);

  AnimationCurve step;
  const float inf = std::numeric_limits<float>::infinity();
  // An infinite slope turns the stretch between two keys into a step: the earlier value holds
  // until the next key's time is reached. The later key is added first to test the sorting.
  step.AddKey({1.0f, 5.0f, inf, inf});
  step.AddKey({0.0f, 2.0f, 0.0f, inf});  // keys are kept in time order
  EXPECT_EQ(step.keys().front().time, 0.0f);
  EXPECT_EQ(step.Evaluate(0.99f), 2.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

TEST(GradientTest, BlendsColourAndAlphaKeysSeparately) {
  Gradient g({{{1, 0, 0}, 0.0f}, {{0, 1, 0}, 0.25f}, {{0, 0, 1}, 1.0f}},
             {{1.0f, 0.0f}, {0.0f, 1.0f}});
  ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 1});
  // Colour is halfway between the keys at 0 and 0.25, while alpha is one eighth of the way from 1
  // to 0.
  ExpectColor(g.Evaluate(0.125f), {0.5f, 0.5f, 0, 0.875f});
  // Colour lies in the second span: (0.625 - 0.25) / 0.75 = 0.5.
  ExpectColor(g.Evaluate(0.625f), {0, 0.5f, 0.5f, 0.375f});
  ExpectColor(g.Evaluate(1.0f), {0, 0, 1, 0});
  ExpectColor(g.Evaluate(2.0f), {0, 0, 1, 0});

  g.SetMode(GradientMode::Fixed);
  // Fixed mode takes the next key at or after the time and does not blend. At 0.1 that is the
  // green key at 0.25 and the alpha key at 1, whose alpha is 0.
  ExpectColor(g.Evaluate(0.1f), {0, 1, 0, 0});
  ExpectColor(g.Evaluate(0.25f), {0, 1, 0, 0});
  ExpectColor(g.Evaluate(0.0f), {1, 0, 0, 1});

  // A gradient without keys is opaque white.
  ExpectColor(Gradient().Evaluate(0.5f), {1, 1, 1, 1});
  ExpectColor(Gradient::TwoColors({0, 0, 0, 1}, {1, 1, 1, 0}).Evaluate(0.5f),
              {0.5f, 0.5f, 0.5f, 0.5f});
}
