/*
 * Tests KeyValueStore against real SQLite files. Changes are held in memory, where reads see them
 * at once, and go to the file at commit points: an explicit commit or save, frame end, pause, quit
 * or close. RawDb opens the same file separately to see what has really been committed and to
 * build foreign or damaged files. FaultyVfs makes writes fail, so that the tests can follow
 * changes that wait in memory until the file can be written again. Log messages are counted,
 * because a lasting problem should be reported once.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/FaultyVfs.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::KeyValueStore;
using engine::LogLevel;

// A second connection to the store's file, as another process would see it.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& path) {
    sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  }
  ~RawDb() { sqlite3_close(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  int Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

  // Returns the value as text whatever its stored type, so an integer 9 compares equal to "9".
  // nullopt means no committed row has that key.
  std::optional<std::string> Value(const std::string& key) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> v;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      // Copied here because the text belongs to the statement and is freed with it.
      v = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    // An unfinished SELECT would hold a read lock and could block the store's next commit.
    sqlite3_finalize(stmt);
    return v;
  }

 private:
  sqlite3* db_ = nullptr;
};

// A store file holding `keys`, each with a 100-byte string value.
void MakeStore(const std::filesystem::path& p, int keys) {
  // No explicit commit: the store writes its keys when it is destroyed at the end of this
  // function.
  KeyValueStore store;
  ASSERT_TRUE(store.Open(p));
  for (int i = 0; i < keys; ++i)
    store.SetString("key" + std::to_string(i), std::string(100, static_cast<char>('a' + i % 26)));
}

// Overwrites bytes in place, so the file keeps its size and the offsets of everything else. The
// range must lie within the file.
void Patch(const std::filesystem::path& p, size_t offset, const std::string& bytes) {
  std::string content = testsupport::ReadFile(p);
  ASSERT_GE(content.size(), offset + bytes.size());
  content.replace(offset, bytes.size(), bytes);
  testsupport::WriteFile(p, content);
}

// Each test gets a new fixture and so an empty directory. dir_ is declared first because path_ is
// built from it.
class KeyValueStoreTest : public testing::Test {
 protected:
  testsupport::TempDir dir_;
  std::filesystem::path path_ = dir_ / KeyValueStore::kDefaultFileName;
};

TEST_F(KeyValueStoreTest, ValuesSurviveClosingAndReopening) {
  {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(path_));
    store.SetInt("coins", 1250);
    store.SetInt("lowest", INT_MIN);
    store.SetFloat("volume", 0.35f);
    store.SetString("name", "Wörm \"the\" first");
    store.SetString("empty", "");
    ASSERT_TRUE(store.Commit());
    store.SetInt("level", 12);  // not committed by hand: closing must keep it
  }
  KeyValueStore store;
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("coins"), 1250);
  EXPECT_EQ(store.GetInt("lowest"), INT_MIN);
  EXPECT_EQ(store.GetFloat("volume"), 0.35f);
  EXPECT_EQ(store.GetString("name"), "Wörm \"the\" first");
  // An empty string is a stored value: the key exists and the default is not used.
  EXPECT_TRUE(store.HasKey("empty"));
  EXPECT_EQ(store.GetString("empty", "default"), "");
  EXPECT_EQ(store.GetInt("level"), 12);
  EXPECT_FALSE(store.HasKey("missing"));
  EXPECT_EQ(store.GetInt("missing", 7), 7);
}

TEST_F(KeyValueStoreTest, ReadingAnotherTypeGivesTheDefault) {
  KeyValueStore store;
  ASSERT_TRUE(store.Open(path_));
  store.SetInt("a", 1);
  store.SetFloat("b", 2.5f);
  store.SetString("c", "3");
  // No conversion takes place, not even from int to float or from the text 3 to a number.
  EXPECT_EQ(store.GetFloat("a", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("a", "def"), "def");
  EXPECT_EQ(store.GetInt("b", -1), -1);
  EXPECT_EQ(store.GetInt("c", -1), -1);
  EXPECT_TRUE(store.HasKey("a"));

  store.SetString("a", "now text");  // a key can change type
  store.Close();
  ASSERT_TRUE(store.Open(path_));
  EXPECT_EQ(store.GetInt("a", -1), -1);
  EXPECT_EQ(store.GetString("a"), "now text");
}

TEST_F(KeyValueStoreTest, DeleteKeyAndDeleteAllReachTheFile) {
  KeyValueStore store;
  ASSERT_TRUE(store.Open(path_));
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetInt("c", 3);
  // Committed first, so that deleting a has to remove a row already in the file.
  store.Commit();
  store.DeleteKey("a");
  store.Close();
  ASSERT_TRUE(store.Open(path_));
  EXPECT_FALSE(store.HasKey("a"));
  EXPECT_EQ(store.GetInt("b"), 2);

  store.DeleteAll();
  store.SetInt("d", 4);  // set after DeleteAll in the same commit
  EXPECT_FALSE(store.HasKey("b"));
  store.Close();
  ASSERT_TRUE(store.Open(path_));
  EXPECT_FALSE(store.HasKey("b"));
  EXPECT_FALSE(store.HasKey("c"));
  EXPECT_EQ(store.GetInt("d"), 4);
}

TEST_F(KeyValueStoreTest, ChangesReachTheFileOnlyAtCommitPoints) {
  struct Case {
    const char* what;
    std::function<void(KeyValueStore&)> commitPoint;
  };
  const Case cases[] = {
      {"frame end", [](KeyValueStore& s) { s.OnFrameEnd(); }},
      {"pause", [](KeyValueStore& s) { s.OnPause(true); }},
      {"quit", [](KeyValueStore& s) { s.OnQuit(); }},
      {"save", [](KeyValueStore& s) { s.Save(); }},
  };
  KeyValueStore store;
  ASSERT_TRUE(store.Open(path_));
  // A separate connection sees committed data and nothing that is still pending in the store.
  RawDb other(path_);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store.SetString("key", c.what);
    EXPECT_TRUE(store.HasPendingChanges());
    EXPECT_EQ(other.Value("key"), std::nullopt);
    store.OnPause(false);  // resuming commits nothing
    EXPECT_EQ(other.Value("key"), std::nullopt);
    c.commitPoint(store);
    EXPECT_FALSE(store.HasPendingChanges());
    EXPECT_EQ(other.Value("key"), c.what);
    // Removes the key from the file, or the next case would find this one's value where it expects
    // none.
    store.DeleteKey("key");
    store.Commit();
  }
}

// Keys written after a commit take over the bookkeeping of earlier ones (so a key saved every
// frame costs nothing once warm); each round must still write exactly its own keys.
TEST_F(KeyValueStoreTest, EachCommitWritesTheKeysChangedSinceTheLastOne) {
  // At 43 characters the key is too long for the inline buffer of common std::string
  // implementations, so reused entries also have to handle names on the heap.
  const std::string longKey = "Island_With_A_Long_Name_Region_7_worm_count";
  // file lists what the second connection must find after the round; nullopt means the key is
  // absent.
  struct Round {
    std::function<void(KeyValueStore&)> change;
    std::vector<std::pair<std::string, std::optional<std::string>>> file;
  };
  // The rounds touch 2, 1, 2 and 3 keys, so the set of changes shrinks and then grows beyond its
  // first size. Keys left alone are checked as well: a still reads 1 after the second round, and
  // the long key still reads 3 after the third.
  const Round rounds[] = {
      {[](KeyValueStore& s) {
         s.SetInt("a", 1);
         s.SetInt("b", 2);
       },
       {{"a", "1"}, {"b", "2"}}},
      {[&](KeyValueStore& s) { s.SetInt(longKey, 3); }, {{longKey, "3"}, {"a", "1"}}},
      {[](KeyValueStore& s) {
         s.DeleteKey("a");
         s.SetInt("b", 5);
       },
       {{"a", std::nullopt}, {"b", "5"}, {longKey, "3"}}},
      {[&](KeyValueStore& s) {
         s.SetInt("c", 6);
         s.SetInt(longKey, 7);
         s.SetInt("b", 8);
       },
       {{"c", "6"}, {longKey, "7"}, {"b", "8"}, {"a", std::nullopt}}},
  };
  KeyValueStore store;
  ASSERT_TRUE(store.Open(path_));
  RawDb other(path_);
  int n = 0;
  for (const Round& r : rounds) {
    SCOPED_TRACE(n++);
    r.change(store);
    store.OnFrameEnd();
    EXPECT_FALSE(store.HasPendingChanges());
    for (const auto& [key, value] : r.file) EXPECT_EQ(other.Value(key), value) << key;
  }
  store.Close();
  KeyValueStore again;
  ASSERT_TRUE(again.Open(path_));
  EXPECT_EQ(again.GetInt(longKey), 7);
  EXPECT_EQ(again.GetInt("b"), 8);
  EXPECT_FALSE(again.HasKey("a"));
}

TEST_F(KeyValueStoreTest, DamagedOrForeignFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::filesystem::path&)> make;
  };
  const Case cases[] = {
      {"garbage bytes",
       [](const std::filesystem::path& p) {
         std::string junk;
         for (int i = 0; i < 5000; ++i) junk.push_back(static_cast<char>(i * 37 + 11));
         testsupport::WriteFile(p, junk);
       }},
      {"another program's database",
       [](const std::filesystem::path& p) {
         RawDb db(p);
         db.Exec(
             "CREATE TABLE users(id INTEGER PRIMARY KEY, name TEXT);"
             "INSERT INTO users(name) VALUES('someone');");
       }},
      {"our table name with other columns",
       [](const std::filesystem::path& p) {
         // The table has the right name but lacks the expected columns, so finding prefs is not
         // proof enough.
         RawDb db(p);
         db.Exec("CREATE TABLE prefs(k TEXT, v TEXT);");
       }},
      {"a store with a damaged page",
       [](const std::filesystem::path& p) {
         MakeStore(p, 500);
         // 500 values of 100 bytes need over 50,000 bytes, well past three pages of 4096. The
         // patch then fills the second page and leaves the header on the first intact.
         ASSERT_GT(std::filesystem::file_size(p), 3 * 4096u);
         Patch(p, 4096, std::string(4096, static_cast<char>(0xA5)));
       }},
      {"a header whose schema format SQLite does not support",
       [](const std::filesystem::path& p) {
         MakeStore(p, 3);
         // The schema format is a big-endian 32-bit number at offset 44, and SQLite knows 1 to 4,
         // so 5 is refused. The length is passed because the literal starts with zero bytes, where
         // a plain C string would end.
         Patch(p, 44, std::string("\0\0\0\x05", 4));  // "unsupported file format"
       }},
      {"a header that is not SQLite's",
       [](const std::filesystem::path& p) {
         MakeStore(p, 3);
         // Replaces 15 of the 16 bytes of SQLite's signature at the start of the file.
         Patch(p, 0, "not a database!");  // "file is not a database"
       }},
      {"a truncated store",
       [](const std::filesystem::path& p) {
         MakeStore(p, 500);
         std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
       }},
      {"rows out of key order (quick_check passes it)",
       [](const std::filesystem::path& p) {
         MakeStore(p, 3);
         std::string bytes = testsupport::ReadFile(p);
         // The replacement has the same length, so the page layout holds. The rows now read key9,
         // key1, key2, and a search that trusts the order can miss some. The loop ends since key9
         // no longer matches.
         for (size_t at = bytes.find("key0"); at != std::string::npos; at = bytes.find("key0"))
           bytes.replace(at, 4, "key9");  // now sorts after key1 and key2
         testsupport::WriteFile(p, bytes);
       }},
      {"a NULL type",
       [](const std::filesystem::path& p) {
         MakeStore(p, 3);
         // NOT NULL would reject the update, so the column is first declared without it, one row
         // is set to NULL, and the declaration is put back. The file then breaks its own schema.
         const std::string table = "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT";
         const std::string rest = ", value NOT NULL) WITHOUT ROWID";
         // Opens a new connection per call, because a connection keeps the schema it has already
         // parsed; writable_schema permits the edit of sqlite_master.
         auto setSql = [&](const std::string& sql) {
           RawDb db(p);
           ASSERT_EQ(db.Exec(("PRAGMA writable_schema = ON;"
                              "UPDATE sqlite_master SET sql = '" +
                              sql + "' WHERE name = 'prefs'")
                                 .c_str()),
                     SQLITE_OK);
         };
         setSql(table + rest);
         ASSERT_EQ(RawDb(p).Exec("UPDATE prefs SET type = NULL WHERE key = 'key1'"), SQLITE_OK);
         setSql(table + " NOT NULL" + rest);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const auto path = dir / KeyValueStore::kDefaultFileName;
    c.make(path);
    // Taken before the store opens the file, to show that the copy moved aside is unchanged byte
    // for byte.
    const std::string original = testsupport::ReadFile(path);

    // Started after make, whose own stores may log.
    engine::LogCapture logs;
    {
      KeyValueStore store;
      EXPECT_TRUE(store.Open(path));
      EXPECT_TRUE(store.IsPersistent());
      EXPECT_FALSE(store.HasKey("key0"));
      store.SetInt("fresh", 1);
    }
    auto errors = logs.Messages(LogLevel::Warn);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];

    std::filesystem::path aside;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
      if (e.path().filename().string().starts_with("prefs.sqlite.damaged-")) aside = e.path();
    }
    ASSERT_FALSE(aside.empty());
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];
    EXPECT_EQ(testsupport::ReadFile(aside), original);

    KeyValueStore reopened;
    EXPECT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("fresh"), 1);
  }
}

TEST_F(KeyValueStoreTest, WritesThatFailForAWhileAreAllSavedOnceTheyWork) {
  using Fault = testsupport::FaultyVfs::Fault;
  struct Case {
    const char* what;
    Fault fault;
    bool existing;    // a store with coins, name, gems and gone is there first
    bool beforeOpen;  // the fault is there at start, else it comes during play
    bool deleteAll;   // the player resets everything while writes fail
  };
  const Case cases[] = {
      {"disk fills during play", Fault::kFull, true, false, false},
      {"disk full at start, existing store", Fault::kFull, true, true, false},
      {"disk full when the store is first made", Fault::kFull, false, true, false},
      {"read-only store at start", Fault::kReadOnlyFile, true, true, false},
      {"read-only store, everything deleted meanwhile", Fault::kReadOnlyFile, true, true, true},
      {"read-only disk at start", Fault::kReadOnlyDisk, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const auto path = dir / KeyValueStore::kDefaultFileName;
    if (c.existing) {
      KeyValueStore first;
      ASSERT_TRUE(first.Open(path));
      first.SetInt("coins", 100);
      first.SetString("name", "first");
      first.SetInt("gems", 7);
      first.SetInt("gone", 1);
    }
    // gems is not touched during play, so it must come through unless everything is deleted. That
    // catches a retry that rewrites the file from the changes alone.
    const bool keepsGems = c.existing && !c.deleteAll;

    engine::LogCapture logs;
    testsupport::FaultyVfs vfs;
    {
      KeyValueStore store;
      vfs.fault = c.beforeOpen ? c.fault : Fault::kNone;
      store.Open(path);
      // What the file held is there to play with, even when it cannot be written.
      EXPECT_EQ(store.GetInt("coins"), c.existing ? 100 : 0);
      vfs.fault = c.fault;
      if (c.deleteAll) store.DeleteAll();
      store.SetInt("coins", 250);
      store.SetString("name", "second");
      store.SetInt("level_", 57);
      store.DeleteKey("gone");
      // Many failing frames, so that a message per attempt would show up in the count below.
      for (int frame = 0; frame < 200; ++frame) store.OnFrameEnd();
      EXPECT_TRUE(store.HasPendingChanges());
      EXPECT_EQ(store.GetInt("coins"), 250);
      EXPECT_EQ(store.GetInt("gems"), keepsGems ? 7 : 0);

      vfs.fault = Fault::kNone;
      // The store need not retry in each frame, so it gets up to 120 frames to catch up; the loop
      // ends as soon as nothing is pending.
      for (int frame = 0; frame < 120 && store.HasPendingChanges(); ++frame) store.OnFrameEnd();
      EXPECT_FALSE(store.HasPendingChanges());
      EXPECT_TRUE(store.IsPersistent());
    }
    // Said once, naming the file, however many frames it failed.
    const auto problems = logs.Messages(LogLevel::Warn);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find(path.string()), std::string::npos) << problems[0];

    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(path));
    EXPECT_EQ(reopened.GetInt("coins"), 250);
    EXPECT_EQ(reopened.GetString("name"), "second");
    EXPECT_EQ(reopened.GetInt("level_"), 57);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.HasKey("gems"), keepsGems);
    EXPECT_EQ(reopened.GetInt("gems"), keepsGems ? 7 : 0);
  }
}

TEST_F(KeyValueStoreTest, AFolderThatCannotHoldTheStoreKeepsChangesUntilItCan) {
  const auto folder = dir_ / "saves";
  // A regular file in the folder's place makes opening anything below it fail.
  testsupport::WriteFile(folder, "a file where a folder should be");
  engine::LogCapture logs;
  KeyValueStore store;
  EXPECT_FALSE(store.Open(folder / "prefs.sqlite"));
  EXPECT_FALSE(store.IsPersistent());
  const auto problems = logs.Messages(LogLevel::Warn);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find((folder / "prefs.sqlite").string()), std::string::npos);

  store.SetInt("coins", 5);
  EXPECT_FALSE(store.Commit());
  EXPECT_TRUE(store.HasPendingChanges());
  EXPECT_EQ(store.GetInt("coins"), 5);

  // With a real folder in place, Commit must open the store by itself; Open is not called again.
  std::filesystem::remove(folder);
  std::filesystem::create_directory(folder);
  EXPECT_TRUE(store.Commit());
  EXPECT_TRUE(store.IsPersistent());
  store.Close();
  ASSERT_TRUE(store.Open(folder / "prefs.sqlite"));
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_EQ(logs.Messages(LogLevel::Warn).size(), 1u);
}

TEST_F(KeyValueStoreTest, FailedCommitKeepsChangesForTheNextOne) {
  KeyValueStore store;
  ASSERT_TRUE(store.Open(path_));
  RawDb other(path_);
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock

  engine::LogCapture logs;
  store.SetInt("coins", 9);
  EXPECT_FALSE(store.Commit());
  for (int frame = 0; frame < 100; ++frame) store.OnFrameEnd();
  EXPECT_TRUE(store.HasPendingChanges());
  auto errors = logs.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);  // once, not every frame
  EXPECT_NE(errors[0].find(path_.string()), std::string::npos) << errors[0];

  // Frees the lock, after which frame ends alone must get the change written.
  ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
  for (int frame = 0; frame < 120 && store.HasPendingChanges(); ++frame) store.OnFrameEnd();
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_EQ(other.Value("coins"), "9");
}

TEST_F(KeyValueStoreTest, InstanceIsClearedWhenItsStoreGoes) {
  {
    KeyValueStore store;
    // SetInstance is given a pointer to a store that the caller owns, so the store's destruction
    // has to reset it or Instance would return a dead object.
    KeyValueStore::SetInstance(&store);
    EXPECT_EQ(KeyValueStore::Instance(), &store);
  }
  EXPECT_EQ(KeyValueStore::Instance(), nullptr);
}

}  // namespace
