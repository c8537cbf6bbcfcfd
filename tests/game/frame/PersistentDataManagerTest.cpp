/*
 * Saves, loads and clears small records as JSON files, looking at the files on disk as well as at
 * the results. A record supplies its file name and its conversion to and from JSON, while the
 * manager does the file work and answers with true or false. Several tests write the file by hand
 * to give the loader content that SaveData would not produce. The fixture supplies the data
 * directory and the captured log, where failures are looked up by message and level.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/Json.h"
#include "game/frame/IPersistentData.h"
#include "game/frame/PersistentDataManager.h"
#include "tests/game/frame/FrameTestFixture.h"

using namespace game;

namespace {

// The defaults 3 and bronze mark an untouched record, so a test can tell a field that was loaded
// from one that was left alone. The name is a plain field so that a test can point the record at
// another path.
struct LeagueRecord : IPersistentData {
  std::string name = "leaguedata";
  int trophies = 3;
  std::string division = "bronze";

  std::string FileName() const override { return name; }
  void ToJson(nlohmann::json& out) const override {
    out["trophies"] = trophies;
    out["division"] = division;
  }
  // Both calls throw, at() on an absent member and get() on a wrong type. Trophies is assigned
  // before division is read, so a throw on division leaves this object half changed; the tests
  // below require that LoadData never shows that to its caller.
  void FromJson(const nlohmann::json& in) override {
    trophies = in.at("trophies").get<int>();
    division = in.at("division").get<std::string>();
  }
};

class PersistentDataManagerTest : public gametest::FrameTest {
 protected:
  std::filesystem::path File(const std::string& name) { return dataDir.path() / name; }
};

TEST_F(PersistentDataManagerTest, RoundTripInAFileNamedByTheRecord) {
  LeagueRecord saved;
  saved.trophies = 17;
  saved.division = "gold";
  ASSERT_TRUE(PersistentDataManager::SaveData(saved));
  EXPECT_TRUE(std::filesystem::is_regular_file(File("leaguedata")));  // no extension added
  EXPECT_TRUE(PersistentDataManager::DataExists("leaguedata"));
  const std::string text = testsupport::ReadFile(File("leaguedata"));
  EXPECT_EQ(text.find('\n'), std::string::npos);  // one line, no indentation

  // A fresh record with the default values, so 17 and gold can come only from the file.
  LeagueRecord loaded;
  EXPECT_TRUE(PersistentDataManager::LoadData(loaded));
  EXPECT_EQ(loaded.trophies, 17);
  EXPECT_EQ(loaded.division, "gold");

  PersistentDataManager::ClearData(loaded);
  EXPECT_FALSE(PersistentDataManager::DataExists("leaguedata"));
  PersistentDataManager::ClearData(loaded);  // a missing file: nothing happens
}

TEST_F(PersistentDataManagerTest, AFileWithSomeMembersChangesOnlyThoseFields) {
  // Division is absent and one member is unknown to the record. Neither may make the load fail.
  testsupport::WriteFile(File("leaguedata"), R"({"trophies": 40, "unknown": true})");
  LeagueRecord r;
  EXPECT_TRUE(PersistentDataManager::LoadData(r));
  EXPECT_EQ(r.trophies, 40);
  EXPECT_EQ(r.division, "bronze");
}

TEST_F(PersistentDataManagerTest, ABadFileLeavesTheRecordUnchangedAndReportsFailure) {
  struct Case {
    const char* what;
    const char* contents;  // null: no file
    // Whether an error line is expected. A missing file is the one quiet failure; an empty file
    // counts as a bad one.
    bool logged;
  } cases[] = {
      {"missing", nullptr, false},
      {"not JSON", "league of worms", true},
      {"truncated", R"({"trophies": 40, "divi)", true},
      {"wrong type", R"({"trophies": 40, "division": 7})", true},
      {"not an object", "[40, \"gold\"]", true},
      {"empty", "", true},
  };
  for (const Case& c : cases) {
    // Removing the file first keeps one case's content out of the next, and the log is cleared for
    // the same reason.
    std::filesystem::remove(File("leaguedata"));
    if (c.contents) testsupport::WriteFile(File("leaguedata"), c.contents);
    logs.Clear();
    LeagueRecord r;
    EXPECT_FALSE(PersistentDataManager::LoadData(r)) << c.what;
    // The wrong-type case holds a readable 40, yet the record must still say 3: a load takes
    // effect whole or not at all.
    EXPECT_EQ(r.trophies, 3) << c.what;
    EXPECT_EQ(r.division, "bronze") << c.what;
    EXPECT_EQ(
        logs.Contains("Failed to read from " + File("leaguedata").string() + " with exception ",
                      engine::LogLevel::Error),
        c.logged)
        << c.what;
  }
}

TEST_F(PersistentDataManagerTest, AWriteThatCannotBeMadeLogsTheFullPath) {
  // The data directory is a file, so nothing can be written below it.
  const std::filesystem::path blocked = dataDir.path() / "blocked";
  testsupport::WriteFile(blocked, "x");
  engine::DataDirectory::SetCurrent(blocked);
  LeagueRecord r;
  EXPECT_FALSE(PersistentDataManager::SaveData(r));
  EXPECT_TRUE(
      logs.Contains("Failed to write to " + (blocked / "leaguedata").string() + " with exception ",
                    engine::LogLevel::Error));
}

TEST_F(PersistentDataManagerTest, ANameThatLeavesTheDataDirectoryIsRefused) {
  LeagueRecord r;
  r.name = "../escaped";
  EXPECT_FALSE(PersistentDataManager::SaveData(r));
  EXPECT_FALSE(std::filesystem::exists(dataDir.path().parent_path() / "escaped"));
  EXPECT_TRUE(
      logs.Contains("Failed to write to ../escaped with exception", engine::LogLevel::Error));
  // Loading refuses the same name, so the rule covers both directions.
  EXPECT_FALSE(PersistentDataManager::LoadData(r));
}

TEST_F(PersistentDataManagerTest, ClearAllDataRemovesRecordsButNotFoldersStoreOrLogs) {
  testsupport::WriteFile(File("Level_001"), "{}");
  testsupport::WriteFile(File("leaguedata"), "{}");
  testsupport::WriteFile(File("prefs.sqlite"), "db");
  testsupport::WriteFile(File("wormgame.log"), "log");
  std::filesystem::create_directory(File("screenshots"));
  // All five entries sit side by side in the data directory, so the clear has to choose among
  // them.
  PersistentDataManager::ClearAllData();
  EXPECT_FALSE(std::filesystem::exists(File("Level_001")));
  EXPECT_FALSE(std::filesystem::exists(File("leaguedata")));
  EXPECT_TRUE(std::filesystem::exists(File("prefs.sqlite")));
  EXPECT_TRUE(std::filesystem::exists(File("wormgame.log")));
  EXPECT_TRUE(std::filesystem::is_directory(File("screenshots")));
}

TEST_F(PersistentDataManagerTest, LoadFromFileAndWriteToFileWorkOnText) {
  EXPECT_TRUE(PersistentDataManager::WriteToFile("note", "hello"));
  std::string text;
  EXPECT_TRUE(PersistentDataManager::LoadFromFile("note", text));
  EXPECT_EQ(text, "hello");
  EXPECT_FALSE(PersistentDataManager::LoadFromFile("absent", text));
  // A failed read empties the output string, so the earlier hello is gone. This differs from
  // LoadData, which leaves its record alone.
  EXPECT_EQ(text, "");
}

}  // namespace
