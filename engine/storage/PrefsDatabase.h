#pragma once
// The SQLite file behind KeyValueStore: opening it with checks (SQLite header,
// integrity_check, our table layout), loading every entry, and writing a set of
// changes in one transaction with prepared statements. Knows nothing of frames.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

using PrefsValue = std::variant<int, float, std::string>;

struct PrefsKeyHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
using PrefsMap = std::unordered_map<std::string, PrefsValue, PrefsKeyHash, std::equal_to<>>;
using PrefsKeySet = std::unordered_set<std::string, PrefsKeyHash, std::equal_to<>>;

class PrefsDatabase {
 public:
  enum class OpenStatus {
    kOk,
    kDamaged,      // not SQLite, a header SQLite refuses, failed integrity_check, or
                   // not our layout: move it aside
    kUnavailable,  // cannot be opened or written here for now (disk full, read-only,
                   // permissions, missing folder): leave it and try again later
  };

  PrefsDatabase() = default;
  ~PrefsDatabase();
  PrefsDatabase(const PrefsDatabase&) = delete;
  PrefsDatabase& operator=(const PrefsDatabase&) = delete;

  // Opens or creates `file` and loads its entries into *values. On anything
  // but kOk the database is closed and *reason says why; on kUnavailable
  // *values still holds the entries when the file could at least be read.
  OpenStatus Open(const std::filesystem::path& file, PrefsMap* values, std::string* reason);
  void Close();
  bool IsOpen() const { return db_ != nullptr; }

  // One transaction: everything is removed first when `clearAll`, then each key
  // in `keys` is written from `values`, or deleted when it is not there. On
  // failure nothing is changed in the file.
  bool Write(bool clearAll, const PrefsKeySet& keys, const PrefsMap& values, std::string* error);

  // Renames `file` (and its -wal/-shm/-journal companions) to
  // "<file>.damaged-YYYYMMDD-HHMMSS"; returns the new path, or empty on failure.
  static std::filesystem::path MoveAside(const std::filesystem::path& file, std::string* error);

 private:
  OpenStatus Connect(const char* name, int flags, std::string* reason);
  OpenStatus Check(std::string* reason);
  OpenStatus UseWal(std::string* reason);
  void LoadReadOnly(const std::filesystem::path& file, PrefsMap* values);
  OpenStatus Load(PrefsMap* values, std::string* reason);
  bool Prepare(std::string* reason);
  int Run(sqlite3_stmt* stmt);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* begin_ = nullptr;
  sqlite3_stmt* commit_ = nullptr;
  sqlite3_stmt* rollback_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  sqlite3_stmt* removeAll_ = nullptr;
};

}  // namespace engine
