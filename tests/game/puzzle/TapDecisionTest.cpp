// What a tap does, on plain facts alone: no engine, no worm, no physics.
#include <gtest/gtest.h>

#include <string>

#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/ChallengeRules.h"
#include "game/puzzle/TapDecision.h"

namespace {

using game::TapOutcome;

// One row of the table: the facts, the ray's answer and the whole decision expected from them. The
// four flags at the end of a row are positional, in the order castsRay, raisesClicked, crawls,
// needsSphereTest. Two swapped flags still compile, so check a new row against this order.
struct TapCase {
  const char* name;
  game::TapInput in;
  game::RayAnswer ray;
  TapOutcome outcome;
  bool castsRay, raisesClicked, crawls, needsSphereTest;
};

game::TapInput Tap() {
  return {};
}
// Clears just fromTap on the default input, so a row built on this differs from the same row built
// on Tap() in that one fact.
game::TapInput Release() {
  game::TapInput in;
  in.fromTap = false;
  return in;
}
// Takes the input by value and hands the copy to the lambda by reference, so a row spells out just
// what differs from its starting input. A lambda taking its argument by value would change a
// second copy and leave the row at its start.
template <class F>
game::TapInput With(game::TapInput in, F&& change) {
  change(in);
  return in;
}

// The flag tells whether something blocks the way, the number how far off it is.
const game::RayAnswer kFree{false, 100.0f};
const game::RayAnswer kBlockedFar{true, 4.0f};
// The head already touches the obstacle: nothing to crawl to.
const game::RayAnswer kBlockedTouching{true, 0.05f};

class TapTable : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapTable, Decides) {
  const TapCase& c = GetParam();
  const game::TapDecision d = game::DecideTap(c.in, c.ray);
  EXPECT_EQ(d.outcome, c.outcome);
  EXPECT_EQ(d.castsRay, c.castsRay);
  EXPECT_EQ(d.raisesClicked, c.raisesClicked);
  EXPECT_EQ(d.crawls, c.crawls);
  EXPECT_EQ(d.needsSphereTest, c.needsSphereTest);
  // ScreenTap judges without a ray, so its Free means "go on and cast one", not "the worm is
  // free". A worm blocked at 4.0 gets Free here and BlockedStop from DecideTap; a moving one gets
  // Ignored from both and no ray.
  EXPECT_EQ(game::ScreenTap(c.in) == TapOutcome::Free, c.castsRay);
}

// Rows that expect Ignored or Refused have all four flags false. No ray is wanted there, so the
// ray answer they carry must not change the result. The lambda at the end turns the row's name
// into the test's name, which GoogleTest needs unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, TapTable,
    ::testing::Values(
        TapCase{"FreeWormLeaves", Tap(), kFree, TapOutcome::Free, true, true, true, false},
        TapCase{"BlockedWormCrawlsToItsStopAndIsTested", Tap(), kBlockedFar,
                TapOutcome::BlockedStop, true, true, true, true},
        TapCase{"BlockedWormTouchingItsObstacleOnlyBumps", Tap(), kBlockedTouching,
                TapOutcome::BlockedStop, true, true, false, false},
        TapCase{"MisclickTestAlwaysCrawlsBackUntested",
                With(Tap(), [](auto& in) { in.misclickTest = true; }), kBlockedFar,
                TapOutcome::BlockedCrawlBack, true, true, true, false},
        TapCase{"RefusedWhileAnotherTestHoldsItsSpheres",
                With(Tap(), [](auto& in) { in.sphereTestsRunning = 1; }), kFree,
                TapOutcome::Refused, false, false, false, false},
        TapCase{"IgnoredWhileMoving", With(Tap(), [](auto& in) { in.moving = true; }), kFree,
                TapOutcome::Ignored, false, false, false, false},
        TapCase{"IgnoredOutOfMoves", With(Tap(), [](auto& in) { in.outOfMoves = true; }), kFree,
                TapOutcome::Ignored, false, false, false, false},
        TapCase{"OutOfMovesButFreeOfTheCount",
                With(Tap(),
                     [](auto& in) {
                       // Both flags are set on purpose: ignoreMoveCount has to win over
                       // outOfMoves.
                       in.outOfMoves = true;
                       in.ignoreMoveCount = true;
                     }),
                kFree, TapOutcome::Free, true, true, true, false},
        // A release the game asks for is not reported as a tap.
        TapCase{"ReleaseOfABlockedWorm", Release(), kBlockedFar, TapOutcome::BlockedStop, true,
                false, true, true},
        TapCase{"ReleaseIgnoresTheMovesOutsideTheMisclickTest",
                With(Release(), [](auto& in) { in.outOfMoves = true; }), kFree, TapOutcome::Free,
                true, false, true, false},
        TapCase{"ReleaseOutOfMovesInTheMisclickTest",
                With(Release(),
                     [](auto& in) {
                       // Neither flag stops a release by itself being out of moves; it takes the
                       // two together, as the row above with outOfMoves alone still ends Free.
                       in.outOfMoves = true;
                       in.misclickTest = true;
                     }),
                kFree, TapOutcome::Ignored, false, false, false, false},
        TapCase{"ReleaseOfAWormThatLeft", With(Release(), [](auto& in) { in.released = true; }),
                kFree, TapOutcome::Ignored, false, false, false, false},
        TapCase{"ReleaseRefusedWhileATestRuns",
                With(Release(), [](auto& in) { in.sphereTestsRunning = 2; }), kBlockedFar,
                TapOutcome::Refused, false, false, false, false}),
    [](const ::testing::TestParamInfo<TapCase>& p) { return std::string(p.param.name); });

// After the physics step with the spheres at the stop point.
TEST(AfterSphereTest, StaysOnlyWhereTheLevelCanStillBeWonAndTheModeAllowsIt) {
  const game::ChallengeLevelData timeRush(game::ChallengeLevelType::Time, 1, 11);
  const game::ChallengeLevelData colorBox(game::ChallengeLevelType::ColorBox, 1, 11);
  // KingWorm is the type behind what the rows below call Treasure Hunt.
  const game::ChallengeLevelData treasureHunt(game::ChallengeLevelType::KingWorm, 1, 11);
  const game::RegularLevelRules regular;
  const game::ChallengeLevelRules inTimeRush(true, &timeRush);
  const game::ChallengeLevelRules inColorBox(true, &colorBox);
  const game::ChallengeLevelRules inTreasureHunt(true, &treasureHunt);
  const game::ChallengeLevelRules flaggedWithoutData(true, nullptr);
  struct Case {
    const char* what;
    // A reference keeps the derived rules behind the base type; a copy would slice them.
    const game::ChallengeRules& rules;
    bool canWin;
    TapOutcome outcome;
  } cases[] = {
      {"regular, winnable", regular, true, TapOutcome::BlockedStop},
      {"regular, stuck", regular, false, TapOutcome::BlockedCrawlBack},
      {"Time Rush, winnable", inTimeRush, true, TapOutcome::BlockedStop},
      {"Time Rush, stuck", inTimeRush, false, TapOutcome::BlockedCrawlBack},
      {"Color Box, winnable", inColorBox, true, TapOutcome::BlockedCrawlBack},
      {"Treasure Hunt, winnable", inTreasureHunt, true, TapOutcome::BlockedCrawlBack},
      {"a challenge of no kind, winnable", flaggedWithoutData, true, TapOutcome::BlockedCrawlBack},
  };
  // A level that can't be won sends the worm back in both modes tried. A winnable one lets it stay
  // in the regular and Time rules, while the other three challenge rules send it back all the
  // same.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(game::AfterSphereTest(c.canWin, c.rules), c.outcome);
  }
}

}  // namespace
