/*
 * Feeds worm taps and departures to a stage judge, with the moves and worms left after each, and
 * checks which end it reports. Stages count from zero, so of three stages index 2 is the last, and
 * clearing it wins instead of completing a stage. An end is reported once; the judge then stays
 * silent until Continue or BeginStage.
 */
#include <gtest/gtest.h>

#include "game/challenges/playmate/FriendshipStageJudge.h"

namespace game::test {
namespace {

TEST(StageJudge, EndsOfAStage) {
  struct Case {
    const char* name;
    int stage;
    bool blockedTap;  // else a free worm that left
    int movesLeft, wormsLeft;
    StageEnd expected;
  };
  // Cleared worms outrank spent moves: 0 moves with 0 worms completes the stage, while 0 moves
  // with 2 worms loses it.
  const Case cases[] = {
      {"blocked tap on the last move", 0, true, 0, 3, StageEnd::Lost},
      {"blocked tap with moves left", 0, true, 2, 3, StageEnd::None},
      {"free worm leaves on the last move, worms left", 1, false, 0, 2, StageEnd::Lost},
      {"free worm on the last move was the last worm", 1, false, 0, 0, StageEnd::StageCompleted},
      {"last worm of the last stage", 2, false, 4, 0, StageEnd::Won},
      {"last worm of the first stage", 0, false, 4, 0, StageEnd::StageCompleted},
  };
  for (const Case& c : cases) {
    FriendshipStageJudge judge;
    judge.BeginStage(c.stage, 3);
    const StageEnd end = c.blockedTap ? judge.OnWormClicked(false, c.movesLeft, c.wormsLeft)
                                      : judge.OnWormReleased(c.movesLeft, c.wormsLeft);
    EXPECT_EQ(end, c.expected) << c.name;
    // Reported once.
    EXPECT_EQ(judge.OnWormReleased(c.movesLeft, c.wormsLeft), StageEnd::None) << c.name;
    EXPECT_EQ(judge.OnWormClicked(false, c.movesLeft, c.wormsLeft), StageEnd::None) << c.name;
  }
}

TEST(StageJudge, AFreeTapWaitsForItsWormAndAContinueKeepsTheStage) {
  FriendshipStageJudge judge;
  judge.BeginStage(1, 3);
  EXPECT_EQ(judge.OnWormClicked(true, 0, 1), StageEnd::None);
  EXPECT_FALSE(judge.WarningStarted());
  // The free tap on the last move decided nothing, as its worm could have been the last one. With
  // one worm still left on release, the stage is lost.
  EXPECT_EQ(judge.OnWormReleased(0, 1), StageEnd::Lost);
  EXPECT_TRUE(judge.WarningStarted());
  judge.Continue();  // three more moves
  EXPECT_EQ(judge.StageIndex(), 1);
  EXPECT_EQ(judge.OnWormReleased(2, 0), StageEnd::StageCompleted);
  EXPECT_EQ(judge.StageIndex(), 2);
  judge.BeginStage(judge.StageIndex(), 3);
  EXPECT_EQ(judge.OnWormReleased(1, 0), StageEnd::Won);
  EXPECT_EQ(judge.OnWormReleased(1, 0), StageEnd::None);
}

}  // namespace
}  // namespace game::test
