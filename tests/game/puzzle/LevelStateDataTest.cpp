// The saved level record: which files resume a level, which are reset, and
// what the file holds.
#include <gtest/gtest.h>

#include "engine/storage/Json.h"
#include "game/frame/GameManager.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/LevelStateData.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using game::Level;
using game::LevelStateData;

// Three free worms, heads up; the hard move limit is 4.
game::LevelFile ThreeWorms() {
  return PuzzleTest::File("Lvl_State",
                          {Straight({0, 0, 0}, {0, 1, 0}, 3), Straight({3, 0, 0}, {0, 1, 0}, 3),
                           Straight({6, 0, 0}, {0, 1, 0}, 3)});
}

struct RecordCase {
  const char* name;
  const char* file;  // null: no file
  int playerLevel;
  bool challenge;
  std::vector<float> distances;  // of the record after construction
  int movedCount;
  bool rewritten;  // the file now holds the reset record
};

class RecordLoading : public PuzzleTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordLoading, ResumesOrResets) {
  const RecordCase& c = GetParam();
  game::GameManager::SetPlayerLevel(c.playerLevel);
  if (c.file) testsupport::WriteFile(dataDir / "Lvl_State", c.file);
  game::ChallengeLevelData challenge(game::ChallengeLevelType::Time, 1, 11);
  Level* level = MakeLevel(ThreeWorms(), c.challenge ? &challenge : nullptr);
  EXPECT_EQ(level->StateData().wormDistances, c.distances);
  EXPECT_EQ(level->MovedCount(), c.movedCount);
  if (c.rewritten) {
    EXPECT_EQ(testsupport::ReadFile(dataDir / "Lvl_State"),
              LevelStateData("Lvl_State", 3).ToText());
  } else if (c.file) {
    EXPECT_EQ(testsupport::ReadFile(dataDir / "Lvl_State"), c.file);
  }
}

const char* kRest =
    R"("hintedCount":1,"wormPickPowerUpCount":0,"extraMoveBoughtCount":0,"misclickedCount":0,"starProgress":0.5,"isCompleted":false})";
std::string Rec(const std::string& distances, int moved, const std::string& rest = kRest) {
  return R"({"wormDistances":)" + distances + R"(,"movedCount":)" + std::to_string(moved) + "," +
         rest;
}
const std::string kShort = Rec("[0,0]", 2);
const std::string kAtLimit = Rec("[0,3.5,0]", 4);
const std::string kCompleted = Rec("[0,0,0]", 1,
                                   R"("hintedCount":0,"wormPickPowerUpCount":0,)"
                                   R"("extraMoveBoughtCount":0,"misclickedCount":0,)"
                                   R"("starProgress":0,"isCompleted":true})");
const std::string kAllGone = Rec("[-1,-1,-1]", 3);
const std::string kOneLeft = Rec("[-1,0,-1]", 2);
const std::string kNoStars = R"({"wormDistances":[0,-1,0],"movedCount":2,"isCompleted":false})";
const std::string kValid = Rec("[0,-1,0]", 1);
const std::string kDamaged = R"({"wormDistances":[0,0,)";

INSTANTIATE_TEST_SUITE_P(
    Table, RecordLoading,
    ::testing::Values(
        RecordCase{"NoFile", nullptr, 1, false, {0, 0, 0}, 0, false},
        RecordCase{"OneEntryShort", kShort.c_str(), 1, false, {0, 0, 0}, 0, false},
        RecordCase{"MovesAtLimitFromLevel6", kAtLimit.c_str(), 6, false, {0, 0, 0}, 0, true},
        // Below level 6 moves never run out, so a record at the limit still resumes.
        RecordCase{"MovesAtLimitBelowLevel6", kAtLimit.c_str(), 5, false, {0, 3.5f, 0}, 4, false},
        RecordCase{"Completed", kCompleted.c_str(), 1, false, {0, 0, 0}, 0, true},
        RecordCase{"EveryWormGone", kAllGone.c_str(), 1, false, {0, 0, 0}, 0, true},
        RecordCase{"OneWormLeft", kOneLeft.c_str(), 7, false, {-1, 0, -1}, 2, false},
        RecordCase{"MissingKeysKeepDefaults", kNoStars.c_str(), 1, false, {0, -1, 0}, 2, false},
        RecordCase{"ChallengeStartsFresh", kValid.c_str(), 12, true, {0, 0, 0}, 0, true},
        RecordCase{"DamagedFile", kDamaged.c_str(), 1, false, {0, 0, 0}, 0, false}),
    [](const ::testing::TestParamInfo<RecordCase>& p) { return std::string(p.param.name); });

TEST_F(PuzzleTest, MissingStarProgressReadsZero) {
  testsupport::WriteFile(dataDir / "Lvl_State", kNoStars);
  Level* level = MakeLevel(ThreeWorms());
  EXPECT_EQ(level->StarProgress(), 0.0f);
  EXPECT_EQ(level->HintUsedCount(), 0);
}

TEST_F(PuzzleTest, DamagedRecordIsLoggedWithItsFile) {
  testsupport::WriteFile(dataDir / "Lvl_State", kDamaged);
  MakeLevel(ThreeWorms());
  EXPECT_TRUE(logs.Contains("Lvl_State", engine::LogLevel::Error));
}

TEST_F(PuzzleTest, ResumedRecordRestoresWorms) {
  game::GameManager::SetPlayerLevel(3);
  // Worm 0 gone, worm 1 in place at 0.01 (no move), worm 2 stopped at 0.011.
  testsupport::WriteFile(dataDir / "Lvl_State", Rec("[-1,0.01,0.011]", 1));
  Level* level = LoadLevel(ThreeWorms());
  EXPECT_EQ(level->CurrentWormCount(), 2);
  EXPECT_TRUE(level->GetWormAt(0)->IsReleased());
  EXPECT_FALSE(level->GetWormAt(0)->gameObject().activeSelf());
  EXPECT_FLOAT_EQ(level->GetWormAt(1)->HeadDistance(), level->GetWormAt(1)->Length());
  EXPECT_FLOAT_EQ(level->GetWormAt(2)->HeadDistance(), 0.011f);
}

TEST_F(PuzzleTest, RecordFileHoldsTheEightKeysInOrder) {
  LevelStateData r("Lvl", 2);
  r.wormDistances = {-1.0f, 2.5f};
  r.movedCount = 3;
  r.isCompleted = true;
  ASSERT_TRUE(r.Save());
  EXPECT_EQ(testsupport::ReadFile(dataDir / "Lvl"),
            R"({"wormDistances":[-1.0,2.5],"movedCount":3,"hintedCount":0,)"
            R"("wormPickPowerUpCount":0,"extraMoveBoughtCount":0,"misclickedCount":0,)"
            R"("starProgress":0.0,"isCompleted":true})");
  LevelStateData back("Lvl");
  ASSERT_TRUE(back.Load());
  EXPECT_EQ(back.wormDistances, r.wormDistances);
  EXPECT_EQ(back.movedCount, 3);
  EXPECT_TRUE(back.isCompleted);
  back.Reset();
  EXPECT_EQ(back.wormDistances, (std::vector<float>{0.0f, 0.0f}));
  EXPECT_FALSE(back.isCompleted);
}

TEST_F(PuzzleTest, UnloadResetsTheRecord) {
  Level* level = LoadLevel(ThreeWorms());
  level->GetWormAt(0)->OnClick();
  Frames(2);
  EXPECT_NE(testsupport::ReadFile(dataDir / "Lvl_State"), LevelStateData("Lvl_State", 3).ToText());
  level->Unload();
  EXPECT_EQ(testsupport::ReadFile(dataDir / "Lvl_State"), LevelStateData("Lvl_State", 3).ToText());
}

}  // namespace
}  // namespace puzzletest
