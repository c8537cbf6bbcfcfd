// The real game meeting damaged saves: a level whose name is one of the
// game's own files, and a store and level record holding values play never
// writes. Each is refused or read as the nearest sane value, and the player's
// progress survives.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/economy/LivesManager.h"
#include "game/puzzle/Level.h"
#include "tests/game/harness/GameHarness.h"

namespace gametest {
namespace {

using H = GameHarness;

// The four worms sit three cells from the origin, one on each side, and point away from it, so
// none stands in another's way and they can be tapped in any order. The second test also counts on
// there being exactly four.
game::LevelFile FourFree(const std::string& name) {
  return H::MakeLevel(
      name, {H::StraightWorm({3, 0, 0}, {1, 0, 0}), H::StraightWorm({-3, 0, 0}, {-1, 0, 0}),
             H::StraightWorm({0, 3, 0}, {0, 1, 0}), H::StraightWorm({0, -3, 0}, {0, -1, 0})});
}

// Lists one directory without going into subfolders. The order is unspecified, so callers search
// the names and don't rely on positions.
std::vector<std::string> FilesIn(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  return names;
}

// A level's record is stored in the data directory under the level's name, so a level called
// prefs.sqlite would share a path with the store. The first run checks that such a level is
// refused and that the good one still saves; the restart then shows that the store can still be
// read.
TEST(DamagedSavesScenario, ALevelNamedAfterTheStoreIsSkippedAndTheStoreSurvives) {
  for (const char* reserved : {"prefs.sqlite", "services.json", "wormgame.log"}) {
    SCOPED_TRACE(reserved);
    HarnessOptions options;
    options.levels = {FourFree("Level_A"), FourFree("Level_B")};
    // The second level claims a file of the data directory as its record.
    options.editAssets = [&](const std::filesystem::path& assets) {
      const std::filesystem::path file = assets / "levels" / "Level_B.json";
      std::string text = testsupport::ReadFile(file);
      // Only the name inside the JSON changes, while the file stays Level_B.json. The 9 covers the
      // seven letters of Level_B and its two quotes. If the text were not found, replace would
      // throw std::out_of_range, so the test can't go on with an unedited level.
      text.replace(text.find("\"Level_B\""), 9, std::string("\"") + reserved + "\"");
      testsupport::WriteFile(file, text);
    };
    options.prefs = {{"level_", 2}};
    GameHarness game(options);
    ASSERT_TRUE(game.ok()) << game.BootError();
    ASSERT_TRUE(game.RunUntilPlaying());
    EXPECT_TRUE(game.Logs().Contains(
        std::string("Level_B.json: field 'name': \"") + reserved + "\" is not a plain file name",
        engine::LogLevel::Error));
    ASSERT_EQ(game.CurrentLevel()->Name(), "Level_A");
    // A move gives the level something to save, and the frames after it let the record reach the
    // disk before it is read back.
    ASSERT_TRUE(game.TapAFreeWorm());
    game.RunFrames(5);
    EXPECT_TRUE(game.ReadLevelState("Level_A").is_object());

    game.Restart();
    ASSERT_TRUE(game.ok()) << game.BootError();
    ASSERT_TRUE(game.RunUntilPlaying());
    EXPECT_EQ(game::GameManager::PlayerLevel(), 2) << "the store was never written over";
    EXPECT_FALSE(game.Logs().Contains("is damaged", engine::LogLevel::Error));
    // A file moved aside carries this mark in its name, so finding none shows that nothing in the
    // directory was taken for damaged.
    for (const std::string& name : FilesIn(game.DataDir()))
      EXPECT_EQ(name.find(".damaged-"), std::string::npos) << name;
  }
}

// Damage comes in two rounds: numbers outside their range before the first start, then dates and a
// cut record before the second. The checks after the restart cover both.
TEST(DamagedSavesScenario, OutOfRangeNumbersDatesAndADamagedRecordLetThePlayerPlayOn) {
  HarnessOptions options;
  options.levels = {FourFree("Level_A"), FourFree("Level_B")};
  options.prefs = {{"level_", INT_MAX}, {"levelIdx_", INT_MIN}, {"CurrentLives", 0}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  // Between two runs the saves are damaged further: dates the clock cannot
  // hold and a record cut short.
  game.Store().SetString("LastLifeLostTime", "9999-12-31T23:59:59.999Z");
  game.Store().SetString("PausedLives", "0001-01-01T00:00:00.000Z");
  game.Store().SetInt("PausedDuration", INT_MAX);
  game.Store().SetInt("CurrentLives", 0);
  const std::string damaged = R"({"wormDistances":[-1,-1,)";
  // The record's file is the level's bare name without an extension. The text stops inside the
  // array, so it can't be parsed at all.
  testsupport::WriteFile(game.DataDir() / "Level_A", damaged);
  game.Restart();
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());

  // INT_MAX comes back as the top of the range, so a number that is too large does not cost the
  // player their progress.
  EXPECT_EQ(game::GameManager::PlayerLevel(), game::GameManager::MAX_PLAYER_LEVEL);
  game::LivesManager* lives = game::LivesManager::Instance();
  ASSERT_NE(lives, nullptr);
  EXPECT_EQ(lives->CurrentLives(), 0) << "no date far off turns no lives into full ones";
  EXPECT_FALSE(lives->IsPaused());
  // With the stored date refused, the wait for a life starts anew at 900 seconds; the lower bound
  // leaves ten seconds for loading.
  EXPECT_GT(lives->TimeUntilNextLife(), std::chrono::seconds(890));
  EXPECT_LE(lives->TimeUntilNextLife(), std::chrono::seconds(900));
  game::Level* level = game.CurrentLevel();
  ASSERT_EQ(level->Name(), "Level_A");
  EXPECT_EQ(level->CurrentWormCount(), 4) << "the level starts fresh";
  // The suffix after the dash varies, so the file is found by its prefix, and its content must
  // equal the damaged text byte for byte.
  bool movedAside = false;
  for (const std::string& name : FilesIn(game.DataDir()))
    if (name.starts_with("Level_A.damaged-"))
      movedAside = testsupport::ReadFile(game.DataDir() / name) == damaged;
  EXPECT_TRUE(movedAside);
  for (const char* line :
       {"\"level_\" holds 2147483647, outside 1..1000000", "\"LastLifeLostTime\" is not a date",
        "\"PausedLives\" is not a date", "moved the damaged"})
    EXPECT_TRUE(game.Logs().Contains(line, engine::LogLevel::Error)) << line;

  // Winning at the top level keeps it there.
  ASSERT_TRUE(game.PlayCurrentLevel());
  EXPECT_EQ(game::GameManager::PlayerLevel(), game::GameManager::MAX_PLAYER_LEVEL);
}

}  // namespace
}  // namespace gametest
