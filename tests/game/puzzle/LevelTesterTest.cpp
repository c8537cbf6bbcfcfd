// The level tester: taps the free worms of a level in passes and reports how
// many could not be released.
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/GameManager.h"
#include "game/puzzle/LevelTester.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using game::LevelTester;

constexpr const char* kFinished = "Level test finished, unreleased count: ";

class LevelTesterTest : public PuzzleTest {
 protected:
  LevelTester* MakeTester(game::Level* level) {
    auto* t = engine::GameObject::Create("Tester")->AddComponent<LevelTester>();
    t->level = level;
    return t;
  }
  // Runs the test to its end; false on time-out.
  bool RunTest(LevelTester& t) {
    t.StartTest();
    return FramesUntil([&] { return !t.IsRunning(); }, 1200);
  }
  // A <- B <- C: C blocks B, B and C block A; only C is free at first.
  static game::LevelFile Chain() {
    return File(
        "Lvl_TesterChain",
        {Straight({0, 0, 0}, {1, 0, 0}, 2), MakeWorm({{3, 1, 0}, {3, 0, 0}, {3, -1, 0}}, {1, 0, 0}),
         MakeWorm({{6, 2, 0}, {6, 1, 0}, {6, 0, 0}, {6, -1, 0}}, {0, 1, 0})});
  }
  // Records which worm was tapped, and when.
  void RecordTaps() {
    subs.push_back(hub->OnWormClicked.AddListener([this](game::Worm* w) {
      taps.push_back(w->IndexInLevel());
      tapTimes.push_back(engine::Time::time());
    }));
  }

  std::vector<int> taps;
  std::vector<double> tapTimes;
};

TEST_F(LevelTesterTest, ReleasesEveryWormOfASolvableLevel) {
  CountEvents();
  RecordTaps();
  game::Level* level = LoadLevel(Chain());
  LevelTester* tester = MakeTester(level);
  tester->StartTest();
  EXPECT_TRUE(tester->IsRunning());
  for (const auto& w : level->Worms()) EXPECT_FLOAT_EQ(w->MoveSpeed(), 50.0f);

  ASSERT_TRUE(FramesUntil([&] { return !tester->IsRunning(); }, 1200));
  EXPECT_EQ(tester->UnreleasedCount(), 0);
  EXPECT_TRUE(logs.Contains(std::string(kFinished) + "0"));
  EXPECT_EQ(logs.Count(kFinished), 1u);
  // One worm becomes free per pass, in blocking order.
  EXPECT_EQ(taps, (std::vector<int>{2, 1, 0}));
  EXPECT_EQ(tester->PassCount(), 3);
  // The worms really leave and the level is won.
  EXPECT_TRUE(FramesUntil([&] { return counts.completed == 1; }, 600));
  for (const auto& w : level->Worms()) EXPECT_TRUE(w->IsReleased());
}

TEST_F(LevelTesterTest, ReportsTheWormsThatCannotLeave) {
  CountEvents();
  // Two worms facing each other, and one free worm beside them.
  game::Level* level = LoadLevel(File(
      "Lvl_TesterStuck", {Straight({0, 0, 0}, {1, 0, 0}, 2), Straight({3, 0, 0}, {-1, 0, 0}, 2),
                          Straight({0, 4, 0}, {0, 1, 0}, 2)}));
  LevelTester* tester = MakeTester(level);
  ASSERT_TRUE(RunTest(*tester));
  EXPECT_EQ(tester->UnreleasedCount(), 2);
  EXPECT_TRUE(logs.Contains(std::string(kFinished) + "2"));
  EXPECT_EQ(counts.clicked, 1);  // the pair is never tapped
  EXPECT_EQ(tester->PassCount(), 2);
  EXPECT_FALSE(level->GetWormAt(0)->IsReleased());
  EXPECT_FALSE(level->GetWormAt(1)->IsReleased());
}

TEST_F(LevelTesterTest, WithoutBatchReleaseTapsOneWormPerPass) {
  RecordTaps();
  game::Level* level = LoadLevel(
      File("Lvl_TesterOne", {Straight({0, 0, 0}, {0, 1, 0}, 3), Straight({3, 0, 0}, {0, 1, 0}, 3),
                             Straight({6, 0, 0}, {0, 1, 0}, 3)}));
  LevelTester* tester = MakeTester(level);
  tester->batchRelease = false;
  tester->releaseDelay = 0.25f;
  ASSERT_TRUE(RunTest(*tester));
  EXPECT_EQ(tester->UnreleasedCount(), 0);
  EXPECT_EQ(tester->PassCount(), 3);
  // From the last worm to the first, a delay apart (all three were free).
  EXPECT_EQ(taps, (std::vector<int>{2, 1, 0}));
  ASSERT_EQ(tapTimes.size(), 3u);
  EXPECT_GE(tapTimes[1] - tapTimes[0], 0.25 - 1e-6);
  EXPECT_GE(tapTimes[2] - tapTimes[1], 0.25 - 1e-6);
}

TEST_F(LevelTesterTest, TestsTheCurrentLevelWhenNoneIsGiven) {
  game::GameManager* gm = engine::GameObject::Create("GM")->AddComponent<game::GameManager>();
  game::Level* level = LoadLevel(Chain());
  gm->SetCurrentLevel(level);
  LevelTester* tester = MakeTester(nullptr);
  ASSERT_TRUE(RunTest(*tester));
  EXPECT_EQ(tester->UnreleasedCount(), 0);
  EXPECT_EQ(tester->PassCount(), 3);
}

TEST_F(LevelTesterTest, WithoutALevelReportsAnErrorAndNoResult) {
  LevelTester* tester = MakeTester(nullptr);
  tester->StartTest();
  EXPECT_FALSE(tester->IsRunning());
  EXPECT_EQ(tester->UnreleasedCount(), -1);
  EXPECT_TRUE(logs.Contains("there is no level to test", engine::LogLevel::Error));
  EXPECT_FALSE(logs.Contains(kFinished));
}

TEST_F(LevelTesterTest, RefusedTapsLeaveTheWormsCounted) {
  // Out of moves: the level refuses every tap, so no worm leaves.
  game::GameManager::SetPlayerLevel(6);
  game::Level* level = LoadLevel(Chain());
  level->StateData().movedCount = level->MaxMoveCount();
  ASSERT_TRUE(level->IsOutOfMoves());
  LevelTester* tester = MakeTester(level);
  ASSERT_TRUE(RunTest(*tester));
  EXPECT_EQ(tester->UnreleasedCount(), 3);
  EXPECT_TRUE(logs.Contains(std::string(kFinished) + "3"));
}

TEST_F(LevelTesterTest, WormsAlreadyGoneAreNotTestedAndASecondStartWaits) {
  game::Level* level = LoadLevel(Chain());
  level->GetWormAt(2)->OnClick();  // C leaves before the test
  Frames(1);
  LevelTester* tester = MakeTester(level);
  tester->StartTest();
  tester->StartTest();  // ignored while the first runs
  ASSERT_TRUE(FramesUntil([&] { return !tester->IsRunning(); }, 1200));
  EXPECT_EQ(tester->UnreleasedCount(), 0);
  EXPECT_EQ(tester->PassCount(), 2);  // B, then A
  EXPECT_EQ(logs.Count(kFinished), 1u);
}

}  // namespace
}  // namespace puzzletest
