#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/KeyValueStore.h"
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

  std::optional<std::string> Value(const std::string& key) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    std::optional<std::string> v;
    if (sqlite3_step(stmt) == SQLITE_ROW) {
      v = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return v;
  }

 private:
  sqlite3* db_ = nullptr;
};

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
    store.DeleteKey("key");
    store.Commit();
  }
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
         RawDb db(p);
         db.Exec("CREATE TABLE prefs(k TEXT, v TEXT);");
       }},
      {"a store with a damaged page",
       [](const std::filesystem::path& p) {
         {
           KeyValueStore store;
           store.Open(p);
           for (int i = 0; i < 500; ++i) {
             store.SetString("key" + std::to_string(i), std::string(100, 'a' + i % 26));
           }
         }
         std::string bytes = testsupport::ReadFile(p);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         for (size_t i = 4096; i < 2 * 4096; ++i) bytes[i] = static_cast<char>(0xA5);
         testsupport::WriteFile(p, bytes);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::TempDir dir;
    const auto path = dir / KeyValueStore::kDefaultFileName;
    c.make(path);
    const std::string original = testsupport::ReadFile(path);

    engine::LogCapture logs;
    {
      KeyValueStore store;
      EXPECT_TRUE(store.Open(path));
      EXPECT_TRUE(store.IsPersistent());
      EXPECT_FALSE(store.HasKey("key0"));
      store.SetInt("fresh", 1);
    }
    auto errors = logs.Messages(LogLevel::Error);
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

TEST_F(KeyValueStoreTest, UnopenableFileLeavesAStoreInMemory) {
  testsupport::WriteFile(dir_ / "blocker", "a file where a folder should be");
  engine::LogCapture logs;
  KeyValueStore store;
  EXPECT_FALSE(store.Open(dir_ / "blocker" / "prefs.sqlite"));
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(logs.Contains("changes will not be kept", LogLevel::Error));
  EXPECT_TRUE(logs.Contains((dir_ / "blocker" / "prefs.sqlite").string(), LogLevel::Error));

  store.SetInt("coins", 5);
  EXPECT_EQ(store.GetInt("coins"), 5);
  EXPECT_FALSE(store.Commit());
  store.OnFrameEnd();
  EXPECT_EQ(store.GetInt("coins"), 5);
}

TEST_F(KeyValueStoreTest, FailedCommitKeepsChangesForTheNextOne) {
  KeyValueStore store;
  ASSERT_TRUE(store.Open(path_));
  RawDb other(path_);
  ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);  // holds the write lock

  engine::LogCapture logs;
  store.SetInt("coins", 9);
  EXPECT_FALSE(store.Commit());
  store.OnFrameEnd();
  EXPECT_TRUE(store.HasPendingChanges());
  auto errors = logs.Messages(LogLevel::Error);
  ASSERT_EQ(errors.size(), 1u);  // once, not every frame
  EXPECT_NE(errors[0].find(path_.string()), std::string::npos) << errors[0];

  ASSERT_EQ(other.Exec("ROLLBACK"), SQLITE_OK);
  store.OnFrameEnd();
  EXPECT_FALSE(store.HasPendingChanges());
  EXPECT_EQ(other.Value("coins"), "9");
}

TEST_F(KeyValueStoreTest, InstanceIsClearedWhenItsStoreGoes) {
  {
    KeyValueStore store;
    KeyValueStore::SetInstance(&store);
    EXPECT_EQ(KeyValueStore::Instance(), &store);
  }
  EXPECT_EQ(KeyValueStore::Instance(), nullptr);
}

}  // namespace
