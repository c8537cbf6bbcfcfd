#include <gtest/gtest.h>

#include "game/challenges/playmate/StageMarkers.h"

namespace game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

void Advance(StagePanel& p, float seconds) {
  for (float t = 0; t < seconds; t += kFrame) p.Tick(kFrame);
}

TEST(StagePanel, StageOneOfThreeFlagsTheFirstAndHighlightsTheSecond) {
  StagePanel p(3);
  p.Enter(1, 4);
  const auto& m = p.Markers();
  EXPECT_FLOAT_EQ(m[0].scale, 1.3f);
  EXPECT_FALSE(m[0].flag);
  EXPECT_TRUE(m[2].reward);
  EXPECT_FALSE(p.Interactable());
  Advance(p, 0.55f);
  EXPECT_TRUE(m[0].flag);
  EXPECT_GE(m[0].flagAge, 0.0f);
  // The highlight moves on a second after the flag, over half a second.
  Advance(p, 1.0f);
  EXPECT_GT(m[0].scale, 1.0f);
  EXPECT_EQ(p.LabelTravel(), 0.0f);
  Advance(p, 0.55f);
  EXPECT_FLOAT_EQ(m[0].scale, 1.0f);
  EXPECT_FLOAT_EQ(m[1].scale, 1.3f);
  EXPECT_EQ(p.LabelFrom(), 0);
  EXPECT_EQ(p.LabelTo(), 1);
  EXPECT_EQ(p.MovesLeft(), 4);
  EXPECT_FALSE(p.Interactable());
  // Then the label travels and settles; the button takes taps again.
  Advance(p, 0.65f);
  EXPECT_FLOAT_EQ(p.LabelTravel(), 1.0f);
  EXPECT_TRUE(p.Interactable());
  EXPECT_TRUE(m[2].reward);
  EXPECT_FALSE(m[2].flag);
}

TEST(StagePanel, StageTwoOfThreeShowsTheFirstFlagAtOnceAndGrowsTheLast) {
  StagePanel p(3);
  p.Enter(2, 7);
  const auto& m = p.Markers();
  EXPECT_TRUE(m[0].flag);
  EXPECT_LT(m[0].flagAge, 0.0f);  // no drop-in for a flag already won
  EXPECT_FLOAT_EQ(m[1].scale, 1.3f);
  EXPECT_TRUE(m[2].reward);
  Advance(p, 2.7f);
  EXPECT_TRUE(m[1].flag);
  EXPECT_FLOAT_EQ(m[1].scale, 1.0f);
  EXPECT_FLOAT_EQ(m[2].scale, 1.3f);
  EXPECT_TRUE(m[2].reward);
  EXPECT_TRUE(p.Interactable());
}

TEST(StagePanel, FourStagesHaveFourMarkers) {
  StagePanel p(4);
  p.Enter(3, 2);
  ASSERT_EQ(p.Markers().size(), 4u);
  Advance(p, 2.7f);
  const auto& m = p.Markers();
  EXPECT_TRUE(m[0].flag && m[1].flag && m[2].flag);
  EXPECT_FLOAT_EQ(m[3].scale, 1.3f);
  EXPECT_TRUE(m[3].reward);

  StageMarkerRow row(4);
  row.SetActiveStage(3);
  ASSERT_EQ(row.Markers().size(), 4u);
  EXPECT_FLOAT_EQ(row.Markers()[3].scale, 1.2f);
  EXPECT_FLOAT_EQ(row.Markers()[0].scale, 1.0f);
  row.SetActiveStage(4);  // past the row: none highlighted, nothing written past it
  for (const auto& marker : row.Markers()) EXPECT_FLOAT_EQ(marker.scale, 1.0f);
}

}  // namespace
}  // namespace game::test
