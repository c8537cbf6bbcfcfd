/*
 * Saves, loads and clears records as files in a temporary data directory, then looks at the files
 * themselves as well as at the results. A small record type with known defaults stands for the
 * game's own, so a field that was left alone can be told from one that was read. Failures are
 * expected to come back as false plus a logged error, with the record unchanged. Several tests
 * point the process-wide data directory elsewhere, so its value decides where each call reads and
 * writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/Json.h"
#include "game/core/IPersistentData.h"
#include "game/core/PersistentDataManager.h"
#include "game/core/RecordFileName.h"
#include "tests/game/core/FrameTestFixture.h"

using namespace game;

namespace {

// The defaults, 3 and "bronze", are the values the tests look for when a load must leave a field
// alone. The file name is an ordinary member so that a test can replace it with a bad one.
struct LeagueRecord : IPersistentData {
  std::string name = "leaguedata";
  int trophies = 3;
  std::string division = "bronze";

  std::string FileName() const override { return name; }
  void ToJson(nlohmann::json& out) const override {
    out["trophies"] = trophies;
    out["division"] = division;
  }
  void FromJson(const nlohmann::json& in) override {
    // Reading with at() throws when a member is absent. A file holding only some members can load
    // just if LoadData supplies the others from the record's present values.
    trophies = in.at("trophies").get<int>();
    // By the time a wrong type throws here, trophies has already been overwritten. The "wrong
    // type" case therefore checks that LoadData does not let a half-read record through: trophies
    // must still be 3, not 40.
    division = in.at("division").get<std::string>();
  }
};

// Looks only at the directory itself, not below it, and returns the matches in no particular
// order.
std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& dir,
                                                     const std::string& prefix) {
  std::vector<std::filesystem::path> out;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.path().filename().string().starts_with(prefix)) out.push_back(entry.path());
  return out;
}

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

  // A new record with default values, so 17 and "gold" can only have come from the file.
  LeagueRecord loaded;
  EXPECT_TRUE(PersistentDataManager::LoadData(loaded));
  EXPECT_EQ(loaded.trophies, 17);
  EXPECT_EQ(loaded.division, "gold");

  PersistentDataManager::ClearData(loaded);
  EXPECT_FALSE(PersistentDataManager::DataExists("leaguedata"));
  PersistentDataManager::ClearData(loaded);  // a missing file: nothing happens
}

// The number 40 comes from the file, the member the record does not know is ignored, and division
// keeps its default.
TEST_F(PersistentDataManagerTest, AFileWithSomeMembersChangesOnlyThoseFields) {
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
    bool damaged;          // logged and moved aside
  } cases[] = {
      {"missing", nullptr, false},
      {"not JSON", "league of worms", true},
      {"truncated", R"({"trophies": 40, "divi)", true},
      {"wrong type", R"({"trophies": 40, "division": 7})", true},
      {"not an object", "[40, \"gold\"]", true},
      {"empty", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own directory, so a file moved aside by one case is not counted in the
    // next. It is deleted at the end of the pass, while the process-wide setting still points to
    // it.
    testsupport::TempDir dir;
    engine::DataDirectory::SetCurrent(dir.path());
    const std::filesystem::path file = dir.path() / "leaguedata";
    if (c.contents) testsupport::WriteFile(file, c.contents);
    logs.Clear();
    LeagueRecord r;
    EXPECT_FALSE(PersistentDataManager::LoadData(r));
    EXPECT_EQ(r.trophies, 3);
    EXPECT_EQ(r.division, "bronze");
    // The error must be there for a damaged file and must not be there for a missing one, which is
    // a normal first start.
    EXPECT_EQ(logs.Contains("Failed to read from " + file.string() + " with exception ",
                            engine::LogLevel::Error),
              c.damaged);
    // Moved aside as the store moves a damaged store: kept, and out of the way
    // of the fresh record the next save writes.
    const std::vector<std::filesystem::path> aside = FilesStartingWith(dir.path(), "leaguedata.");
    // The dot in the prefix leaves out "leaguedata" itself. The assertion also has to stop the
    // test on a wrong count, because the lines below use the first entry.
    ASSERT_EQ(aside.size(), c.damaged ? 1u : 0u);
    if (!c.damaged) continue;
    EXPECT_TRUE(aside[0].filename().string().starts_with("leaguedata.damaged-"));
    EXPECT_EQ(testsupport::ReadFile(aside[0]), c.contents);
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_TRUE(logs.Contains("moved the damaged " + file.string() + " to " + aside[0].string(),
                              engine::LogLevel::Error));
    // Saving again must create a new file under the normal name without touching the copy that was
    // moved aside.
    ASSERT_TRUE(PersistentDataManager::SaveData(r));
    EXPECT_EQ(testsupport::ReadFile(aside[0]), c.contents);
    LeagueRecord fresh;
    EXPECT_TRUE(PersistentDataManager::LoadData(fresh));
  }
  // Back to the fixture's directory, since the one used by the last case no longer exists.
  engine::DataDirectory::SetCurrent(dataDir.path());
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

// Whatever the caller asks, a record goes only to a file of its own: never
// outside the data directory, never over the store, the stand-ins' files or
// the log.
TEST_F(PersistentDataManagerTest, ANameThatIsNotAPlainRecordNameIsRefused) {
  struct Case {
    const char* name;
    bool gameFile;
  } cases[] = {{"prefs.sqlite", true},
               {"PREFS.SQLITE", true},
               {"prefs.sqlite-wal", true},
               {"services.json", true},
               {"services.jsonl", true},
               {"wormgame.log", true},
               {"Level 001", false},
               {"Level.001", false},
               {"", false},
               {".", false},
               {"../escaped", false},
               {"a/b", false}};
  // All of these names are invalid as record names; the flag only tells which of them belong to
  // the game's own files. That comparison ignores case, as "PREFS.SQLITE" shows.
  for (const auto& [name, gameFile] : cases) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(RecordFileName::IsValid(name));
    EXPECT_EQ(RecordFileName::IsGameFile(name), gameFile);
    std::filesystem::remove_all(dataDir.path());
    // With folder "a" present, a write to "a/b" would succeed if the name were not checked, so the
    // refusal cannot come from a missing folder.
    std::filesystem::create_directories(dataDir.path() / "a");
    // A file already there under that name keeps its contents.
    const bool plain = std::string_view(name).find('/') == std::string_view::npos &&
                       std::string(name) != "" && std::string(name) != ".";
    if (plain) testsupport::WriteFile(File(name), "the game's own");
    logs.Clear();
    LeagueRecord r;
    r.name = name;
    EXPECT_FALSE(PersistentDataManager::SaveData(r));
    // Writing plain text takes the same check as saving a record, so a caller cannot get around it
    // by using the lower-level method.
    EXPECT_FALSE(PersistentDataManager::WriteToFile(name, "{}"));
    EXPECT_TRUE(logs.Contains(std::string("Failed to write to ") + name + " with exception ",
                              engine::LogLevel::Error));
    if (plain) {
      EXPECT_EQ(testsupport::ReadFile(File(name)), "the game's own");
      // The contents are not JSON. If the name were not refused first, the load would treat the
      // file as a damaged record and move it aside.
      EXPECT_FALSE(PersistentDataManager::LoadData(r));
      EXPECT_TRUE(std::filesystem::exists(File(name))) << "never moved aside as a record";
    }
    // Where "../escaped" would have ended up: next to the data directory rather than in it.
    EXPECT_FALSE(std::filesystem::exists(dataDir.path().parent_path() / "escaped"));
    EXPECT_FALSE(std::filesystem::exists(dataDir.path() / "a" / "b"));
  }
}

TEST_F(PersistentDataManagerTest, ClearAllDataRemovesRecordsButNotFoldersStoreOrLogs) {
  testsupport::WriteFile(File("Level_001"), "{}");
  testsupport::WriteFile(File("leaguedata"), "{}");
  testsupport::WriteFile(File("prefs.sqlite"), "db");
  testsupport::WriteFile(File("wormgame.log"), "log");
  testsupport::WriteFile(File("services.json"), "{}");
  testsupport::WriteFile(File("services.jsonl"), "{}");
  testsupport::WriteFile(File("Level_002.damaged-20260105-120000"), "{");
  std::filesystem::create_directory(File("screenshots"));
  // Of all these entries only the two with plain record names may go. A damaged copy that was set
  // aside stays as well.
  PersistentDataManager::ClearAllData();
  EXPECT_FALSE(std::filesystem::exists(File("Level_001")));
  EXPECT_FALSE(std::filesystem::exists(File("leaguedata")));
  for (const char* kept : {"prefs.sqlite", "wormgame.log", "services.json", "services.jsonl",
                           "Level_002.damaged-20260105-120000"})
    EXPECT_TRUE(std::filesystem::exists(File(kept))) << kept;
  EXPECT_TRUE(std::filesystem::is_directory(File("screenshots")));
}

TEST_F(PersistentDataManagerTest, LoadFromFileAndWriteToFileWorkOnText) {
  EXPECT_TRUE(PersistentDataManager::WriteToFile("note", "hello"));
  std::string text;
  EXPECT_TRUE(PersistentDataManager::LoadFromFile("note", text));
  EXPECT_EQ(text, "hello");
  EXPECT_FALSE(PersistentDataManager::LoadFromFile("absent", text));
  // A failed load does not keep the "hello" from the call before.
  EXPECT_EQ(text, "");
}

}  // namespace
