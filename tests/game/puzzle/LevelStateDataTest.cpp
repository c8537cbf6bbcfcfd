// The saved level record: which files resume a level, which are reset, and
// what the file holds.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Json.h"
#include "game/core/GameManager.h"
#include "game/puzzle/ChallengeLevelData.h"
#include "game/puzzle/LevelStateData.h"
#include "tests/game/puzzle/PuzzleFixture.h"

namespace puzzletest {
namespace {

using game::Level;
using game::LevelStateData;

// Three free worms, heads up; the hard move limit is 4.
game::LevelFile ThreeWorms() {
  // By the 1.4 moves per worm of the hard group, three worms give 3 * 1.4 = 4.2, rounded to 4. The
  // records below count their moves against that 4, so changing the number of worms here shifts
  // what "at the limit" means in them.
  return PuzzleTest::File("Lvl_State",
                          {Straight({0, 0, 0}, {0, 1, 0}, 3), Straight({3, 0, 0}, {0, 1, 0}, 3),
                           Straight({6, 0, 0}, {0, 1, 0}, 3)});
}

// One row puts a file on disk, builds a level over it, and states both what the level then holds
// in memory and whether the file was changed. The two can differ: a record may be refused in
// memory and still be left as it was on disk.
struct RecordCase {
  const char* name;
  const char* file;  // null: no file
  int playerLevel;
  bool challenge;
  std::vector<float> distances;  // of the record after construction
  int movedCount;
  bool rewritten;  // the file now holds the reset record
};

// WithParamInterface is used instead of TestWithParam because PuzzleTest already brings in the
// gtest Test base, and a second one would make the class ambiguous.
class RecordLoading : public PuzzleTest, public ::testing::WithParamInterface<RecordCase> {};

TEST_P(RecordLoading, ResumesOrResets) {
  const RecordCase& c = GetParam();
  // The player level has to be set before the level is built: the record is judged during
  // construction, and whether a record at the move limit may resume depends on it.
  game::GameManager::SetPlayerLevel(c.playerLevel);
  if (c.file) testsupport::WriteFile(dataDir / "Lvl_State", c.file);
  game::ChallengeLevelData challenge(game::ChallengeLevelType::Time, 1, 11);
  Level* level = MakeLevel(ThreeWorms(), c.challenge ? &challenge : nullptr);
  EXPECT_EQ(level->StateData().wormDistances, c.distances);
  EXPECT_EQ(level->MovedCount(), c.movedCount);
  if (c.rewritten) {
    // No frame has run and nothing was tapped, so a reset record seen here was written while the
    // level was being built. The text must equal that of a new record for three worms.
    EXPECT_EQ(testsupport::ReadFile(dataDir / "Lvl_State"),
              LevelStateData("Lvl_State", 3).ToText());
  } else if (c.file) {
    // This also covers the record that is one entry short: the level starts from zeros, yet the
    // file must stay byte for byte as it was written.
    EXPECT_EQ(testsupport::ReadFile(dataDir / "Lvl_State"), c.file);
  }
}

// The text ends with the closing brace of the object, so whatever is passed to Rec in its place
// must bring its own brace.
const char* kRest =
    R"("hintedCount":1,"wormPickPowerUpCount":0,"extraMoveBoughtCount":0,"misclickedCount":0,"starProgress":0.5,"isCompleted":false})";
// Rec("[0,0]", 2) gives {"wormDistances":[0,0],"movedCount":2, followed by the rest. The distances
// go in as raw text, so a test can store a list of the wrong length or odd numbers.
std::string Rec(const std::string& distances, int moved, const std::string& rest = kRest) {
  return R"({"wormDistances":)" + distances + R"(,"movedCount":)" + std::to_string(moved) + "," +
         rest;
}
// The table rows keep only c_str() pointers to these strings, so the strings must live for the
// whole run and be defined above the table, which makes them ready before it is built.
const std::string kShort = Rec("[0,0]", 2);
// The 3.5 tells the two outcomes apart: it survives when the record resumes and turns to 0 when
// the level starts fresh.
const std::string kAtLimit = Rec("[0,3.5,0]", 4);
// No worm is gone and only 1 move of 4 is used, so the isCompleted flag alone must cause the
// reset.
const std::string kCompleted = Rec("[0,0,0]", 1,
                                   R"("hintedCount":0,"wormPickPowerUpCount":0,)"
                                   R"("extraMoveBoughtCount":0,"misclickedCount":0,)"
                                   R"("starProgress":0,"isCompleted":true})");
// Here isCompleted is false and 3 moves are under the limit of 4, which leaves the lack of any
// remaining worm as the reason for the reset.
const std::string kAllGone = Rec("[-1,-1,-1]", 3);
const std::string kOneLeft = Rec("[-1,0,-1]", 2);
const std::string kNoStars = R"({"wormDistances":[0,-1,0],"movedCount":2,"isCompleted":false})";
// In ordinary play this record could resume, so the challenge row shows that the mode itself
// discards it.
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
        RecordCase{"ChallengeStartsFresh", kValid.c_str(), 12, true, {0, 0, 0}, 0, true}),
    [](const ::testing::TestParamInfo<RecordCase>& p) { return std::string(p.param.name); });

// kNoStars lacks hintedCount as well as starProgress. Both must read as zero, and the absence of a
// key must not make the record unusable.
TEST_F(PuzzleTest, MissingStarProgressReadsZero) {
  testsupport::WriteFile(dataDir / "Lvl_State", kNoStars);
  Level* level = MakeLevel(ThreeWorms());
  EXPECT_EQ(level->StarProgress(), 0.0f);
  EXPECT_EQ(level->HintUsedCount(), 0);
}

// Building the level is enough to read the record, so the error is expected without Load or any
// frame.
TEST_F(PuzzleTest, DamagedRecordIsLoggedWithItsFile) {
  testsupport::WriteFile(dataDir / "Lvl_State", kDamaged);
  MakeLevel(ThreeWorms());
  EXPECT_TRUE(logs.Contains("Lvl_State", engine::LogLevel::Error));
}

// Only the start of the name is matched, since the part after the dash varies. The order of a
// directory listing is unspecified, so callers check that there is one entry before using the
// first.
std::vector<std::filesystem::path> MovedAside(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with("Lvl_State.damaged-"))
      out.push_back(entry.path());
  return out;
}

// A record that cannot be used is kept under a new name, and the level starts
// fresh; its first save does not touch the damaged file.
TEST_F(PuzzleTest, ADamagedRecordIsMovedAsideAndTheLevelStartsFresh) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut short", kDamaged},
      {"not JSON", "Lvl_State"},
      {"not an object", "[0,-1,0]"},
      {"a count of the wrong type", R"({"wormDistances":[0,-1,0],"movedCount":"two"})"},
      {"distances of the wrong type", R"({"wormDistances":{"0":-1},"movedCount":1})"},
  };
  // All cases share one directory and one file name, so each pass must clear the traces of the one
  // before it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The paths are collected into a vector first, so no file is deleted while the directory is
    // being walked. Without this removal the check for one moved file would fail from the second
    // case on.
    for (const auto& old : MovedAside(dataDir.path())) std::filesystem::remove(old);
    testsupport::WriteFile(dataDir / "Lvl_State", c.text);
    // An error left from the previous case could otherwise satisfy a check of this one.
    logs.Clear();
    Level* level = LoadLevel(ThreeWorms());
    EXPECT_EQ(level->StateData().wormDistances, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(level->MovedCount(), 0);
    EXPECT_EQ(level->CurrentWormCount(), 3);
    const std::vector<std::filesystem::path> aside = MovedAside(dataDir.path());
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(testsupport::ReadFile(aside[0]), c.text);
    EXPECT_TRUE(logs.Contains(
        "moved the damaged " + (dataDir / "Lvl_State").string() + " to " + aside[0].string(),
        engine::LogLevel::Error));

    // The first tap leads to a save under the original name. It must create a new record with one
    // move and leave the moved file unchanged.
    level->GetWormAt(0)->OnClick();
    Frames(2);
    nlohmann::json saved = nlohmann::json::parse(testsupport::ReadFile(dataDir / "Lvl_State"));
    EXPECT_EQ(saved["movedCount"], 1);
    EXPECT_EQ(testsupport::ReadFile(aside[0]), c.text) << "the damaged file stays";
    // Worms are taken down one per frame, so five frames are enough for three of them before the
    // next pass uses the same name again.
    level->Unload();
    Frames(5);
  }
}

// Numbers of a record that play cannot make read as the nearest it can, with
// one logged line; the game then plays on without overflowing.
struct NumberCase {
  const char* name;
  const char* key;
  const char* stored;  // JSON text of the value
  int playerLevel;
  // Held as JSON so that whole numbers, fractions and the distance list can share one comparison.
  nlohmann::json loaded;
  const char* logged;
};

class RecordNumbers : public PuzzleTest, public ::testing::WithParamInterface<NumberCase> {};

TEST_P(RecordNumbers, ReadAsTheNearestSaneValue) {
  const NumberCase& c = GetParam();
  game::GameManager::SetPlayerLevel(c.playerLevel);
  // Parsing and dumping again yields compact text with no space after the colon, which the search
  // for the key below relies on.
  nlohmann::json record = nlohmann::json::parse(Rec("[0,-1,0]", 1));
  std::string text = record.dump();
  const std::string field = "\"" + std::string(c.key) + "\":";
  const size_t at = text.find(field) + field.size();
  // A list ends after its closing bracket, since it has commas inside; a plain value ends at the
  // next comma or, for the last key, at the closing brace.
  const size_t end = text[at] == '[' ? text.find(']', at) + 1 : text.find_first_of(",}", at);
  // The value is spliced in as text, so a number too large for its field reaches the loader
  // exactly as the row spells it.
  text.replace(at, end - at, c.stored);
  testsupport::WriteFile(dataDir / "Lvl_State", text);

  Level* level = LoadLevel(ThreeWorms());
  nlohmann::json now;
  level->StateData().ToJson(now);
  EXPECT_EQ(now[c.key], c.loaded) << now.dump();
  EXPECT_TRUE(logs.Contains(c.logged, engine::LogLevel::Error)) << c.logged;
  EXPECT_TRUE(MovedAside(dataDir.path()).empty()) << "a number out of range is no damage";

  // A tap, the moves counted against the limit, an extra-move grant, a save.
  level->GetWormAt(0)->OnClick();
  // An untouched count goes from 1 to 2 with this tap, under the limit of 4, and one read as
  // -1000000 goes to -999999. Neither may end the level.
  EXPECT_FALSE(level->IsOutOfMoves());
  level->AddMoveCountNoScale(20);
  Frames(2);
  nlohmann::json saved = nlohmann::json::parse(testsupport::ReadFile(dataDir / "Lvl_State"));
  // The file is compared with what the level reports, not with a fixed total, because one row
  // starts at the upper bound of 1000000 before the grant of 20.
  EXPECT_EQ(saved["extraMoveBoughtCount"], level->ExtraMoveBoughtCount());
}

// The logged number is not always the stored one: -1e300 is reported as -9000000000000000000,
// while -2147483648 appears unchanged. Only movedCount may be negative; the other counts start at
// 0.
INSTANTIATE_TEST_SUITE_P(
    Table, RecordNumbers,
    ::testing::Values(
        NumberCase{"MovedCountIntMin", "movedCount", "-2147483648", 6, -1'000'000,
                   "LevelStateData Lvl_State: the stored \"movedCount\" holds -2147483648, "
                   "outside -1000000..1000000; using -1000000"},
        NumberCase{"MovedCountHugeFloat", "movedCount", "-1e300", 6, -1'000'000,
                   "\"movedCount\" holds -9000000000000000000, outside -1000000..1000000"},
        NumberCase{"MovedCountBeyondInt64", "movedCount", "-9223372036854775808", 6, -1'000'000,
                   "\"movedCount\" holds -9223372036854775808"},
        NumberCase{"HintsNegative", "hintedCount", "-1", 6, 0,
                   "\"hintedCount\" holds -1, outside 0..1000000; using 0"},
        NumberCase{"PickUpsBeyondUint64", "wormPickPowerUpCount", "18446744073709551615", 6,
                   1'000'000, "\"wormPickPowerUpCount\" holds 9000000000000000000"},
        NumberCase{"ExtraMovesIntMax", "extraMoveBoughtCount", "2147483647", 6, 1'000'000,
                   "\"extraMoveBoughtCount\" holds 2147483647, outside 0..1000000"},
        NumberCase{"MisclicksBeyondInt", "misclickedCount", "99999999999", 6, 1'000'000,
                   "\"misclickedCount\" holds 99999999999"},
        NumberCase{"StarsAboveOne", "starProgress", "7.5", 6, 1.0,
                   "\"starProgress\" holds 7.5, outside 0..1; using 1"},
        NumberCase{"StarsBeyondFloat", "starProgress", "-1e300", 6, 0.0,
                   "\"starProgress\" holds -1e+300"},
        NumberCase{"DistancesBeyondFloat", "wormDistances", "[0,-1e39,1e39]", 1,
                   nlohmann::json::array({0.0, -1.0, 100000.0}),
                   "\"wormDistances\" hold entries outside -1..100000"}),
    [](const ::testing::TestParamInfo<NumberCase>& p) { return std::string(p.param.name); });

TEST_F(PuzzleTest, ResumedRecordRestoresWorms) {
  game::GameManager::SetPlayerLevel(3);
  // Worm 0 gone, worm 1 in place at 0.01 (no move), worm 2 stopped at 0.011.
  testsupport::WriteFile(dataDir / "Lvl_State", Rec("[-1,0.01,0.011]", 1));
  Level* level = LoadLevel(ThreeWorms());
  EXPECT_EQ(level->CurrentWormCount(), 2);
  // A worm that is gone keeps its place in the list as a released, inactive object, so the indices
  // of the others still match the record.
  EXPECT_TRUE(level->GetWormAt(0)->IsReleased());
  EXPECT_FALSE(level->GetWormAt(0)->gameObject().activeSelf());
  // A head distance equal to the worm's length means it stands in its starting place. The stored
  // 0.01 is therefore not used as a position, while 0.011 is.
  EXPECT_FLOAT_EQ(level->GetWormAt(1)->HeadDistance(), level->GetWormAt(1)->Length());
  EXPECT_FLOAT_EQ(level->GetWormAt(2)->HeadDistance(), 0.011f);
}

TEST_F(PuzzleTest, RecordFileHoldsTheEightKeysInOrder) {
  LevelStateData r("Lvl", 2);
  r.wormDistances = {-1.0f, 2.5f};
  r.movedCount = 3;
  r.isCompleted = true;
  ASSERT_TRUE(r.Save());
  // The exact text is compared, so key order and number format are both fixed. The values -1 and
  // 2.5 are exact in binary, which keeps rounding digits out of the text.
  EXPECT_EQ(testsupport::ReadFile(dataDir / "Lvl"),
            R"({"wormDistances":[-1.0,2.5],"movedCount":3,"hintedCount":0,)"
            R"("wormPickPowerUpCount":0,"extraMoveBoughtCount":0,"misclickedCount":0,)"
            R"("starProgress":0.0,"isCompleted":true})");
  // No worm count is given here, so the two entries must come from the file. Reset then zeroes
  // them but keeps their number.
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
  // Shows that play really changed the file; otherwise the last check would pass even if Unload
  // wrote nothing.
  EXPECT_NE(testsupport::ReadFile(dataDir / "Lvl_State"), LevelStateData("Lvl_State", 3).ToText());
  level->Unload();
  // No frame runs after Unload, so the reset must reach the disk within the call itself.
  EXPECT_EQ(testsupport::ReadFile(dataDir / "Lvl_State"), LevelStateData("Lvl_State", 3).ToText());
}

}  // namespace
}  // namespace puzzletest
