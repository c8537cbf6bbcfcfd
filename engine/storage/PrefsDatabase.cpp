/*
 * Keeps a PrefsMap in one SQLite table and sorts failures into a damaged file and one that is
 * unavailable for now. Open runs its stages in a fixed order, each only while the status is still
 * kOk: connect, check or create the table, test for read-only, switch to WAL, prepare, load. The
 * stages share db_, and Write reuses the statements Prepare left in the members, so it needs an
 * Open that returned kOk. When the file is unavailable, a second, immutable connection reads what
 * it can and is closed again. MoveAside works on paths alone, after Open has closed the damaged
 * file.
 */
#include "engine/storage/PrefsDatabase.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

using OpenStatus = PrefsDatabase::OpenStatus;

// Marks the file as ours ("WGKV"), so that some other program's SQLite file is
// never taken for a store.
constexpr int64_t kApplicationId = 0x57474B56;
// Check reports a store with another number as damaged, and KeyValueStore then moves it aside.
// Raising this without a migration step in Check therefore starts every existing player on a fresh
// store.
constexpr int64_t kSchemaVersion = 1;
// Compared with the column names of prefs joined by commas in table order, so it must change
// together with the CREATE TABLE text in Check.
constexpr const char* kColumns = "key,type,value";

OpenStatus StatusOf(int rc) {
  // Extended codes keep the primary code in their low byte: SQLITE_IOERR_READ is 266, and 266 &
  // 0xff gives 10, SQLITE_IOERR.
  switch (rc & 0xff) {
    // A full disk, a read-only or locked file, a failing device, no memory: the
    // file itself may be fine, so it stays where it is and is tried again.
    case SQLITE_FULL:
    case SQLITE_READONLY:
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_IOERR:
    case SQLITE_NOMEM:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
    case SQLITE_PROTOCOL:
      return OpenStatus::kUnavailable;
    // Anything else is the file's content: not a database, malformed, or a
    // header SQLite refuses ("unsupported file format" comes as SQLITE_ERROR).
    default:
      return OpenStatus::kDamaged;
  }
}

// An SQLite URI for `file` opened as immutable: read without locks, the -shm
// file or a write, so that a store on a read-only disk can still be read.
std::string ImmutableUri(const std::filesystem::path& file) {
  std::string uri = "file:";
  // Unsigned, so that UTF-8 bytes compare as 0x80 and up and print as two hex digits: "é" becomes
  // %C3%A9.
  for (unsigned char c : file.string()) {
    // In a URI '%' starts an escape, '?' the parameters and '#' a fragment, so a raw one would cut
    // or change the path. "/a#1" becomes "file:/a%231?immutable=1".
    if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
      uri += fmt::format("%{:02X}", c);
    } else {
      uri.push_back(static_cast<char>(c));
    }
  }
  return uri + "?immutable=1";
}

std::string ErrorText(sqlite3* db, int rc) {
  // The handle is null when SQLite could not even allocate it; the code alone then gives a general
  // text.
  return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
  if (!text) return {};
  // The byte count is asked for after the text, since it then measures the UTF-8 form just
  // returned. Passing it on keeps strings with embedded zero bytes whole.
  return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

// Runs `sql` and reads the first column of every row as text, joined by ",".
int QueryText(sqlite3* db, const char* sql, std::string* out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  out->clear();
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    if (!out->empty()) out->push_back(',');
    *out += ColumnText(stmt, 0);
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// Reads the first row only. A query without rows returns SQLITE_DONE, which callers treat as a
// failure, and leaves *out as it was.
int QueryInt(sqlite3* db, const char* sql, int64_t* out) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) *out = sqlite3_column_int64(stmt, 0);
  sqlite3_finalize(stmt);
  return rc == SQLITE_ROW ? SQLITE_OK : rc;
}

void Finalize(sqlite3_stmt*& stmt) {
  sqlite3_finalize(stmt);
  // Finalizing null does nothing, so resetting the pointer lets Close run repeatedly.
  stmt = nullptr;
}

}  // namespace

PrefsDatabase::~PrefsDatabase() {
  Close();
}

PrefsDatabase::OpenStatus PrefsDatabase::Open(const std::filesystem::path& file, PrefsMap* values,
                                              std::string* reason) {
  Close();
  values->clear();
  OpenStatus status = Connect(file.c_str(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, reason);
  if (status == OpenStatus::kOk) status = Check(reason);
  // SQLite falls back to reading a file it may not write; every commit would
  // then fail until the file is opened again.
  if (status == OpenStatus::kOk && sqlite3_db_readonly(db_, "main") == 1) {
    *reason = "the file is read-only";
    status = OpenStatus::kUnavailable;
  }
  if (status == OpenStatus::kOk) status = UseWal(reason);
  // Comes after Check because the statements name the prefs table, which must exist before they
  // compile.
  if (status == OpenStatus::kOk && !Prepare(reason)) status = OpenStatus::kUnavailable;
  if (status == OpenStatus::kOk) status = Load(values, reason);
  if (status != OpenStatus::kOk) {
    // LoadReadOnly opens its own connection into db_, so the failed one has to be released first.
    // Clearing also drops rows from a load that broke off halfway.
    Close();
    values->clear();
  }
  // The status stays kUnavailable even if this read succeeds: the caller gets values to start
  // with, but no open database.
  if (status == OpenStatus::kUnavailable) LoadReadOnly(file, values);
  return status;
}

void PrefsDatabase::LoadReadOnly(const std::filesystem::path& file, PrefsMap* values) {
  std::string ignored;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return;
  OpenStatus status =
      Connect(ImmutableUri(file).c_str(), SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, &ignored);
  // On a database without tables Check tries to create one, which fails on this read-only
  // connection, so the result is an empty map.
  if (status == OpenStatus::kOk) status = Check(&ignored);
  if (status == OpenStatus::kOk) status = Load(values, &ignored);
  if (status != OpenStatus::kOk) values->clear();
  Close();
}

PrefsDatabase::OpenStatus PrefsDatabase::Connect(const char* name, int flags, std::string* reason) {
  // A failed open usually still leaves a handle in db_. It supplies the error text, and the caller
  // must release it with Close.
  int rc = sqlite3_open_v2(name, &db_, flags, nullptr);
  if (rc == SQLITE_OK) return OpenStatus::kOk;
  *reason = ErrorText(db_, rc);
  return StatusOf(rc);
}

PrefsDatabase::OpenStatus PrefsDatabase::Check(std::string* reason) {
  auto fail = [&](int rc) {
    *reason = ErrorText(db_, rc);
    return StatusOf(rc);
  };
  // The full check: quick_check passes rows out of key order, and every later
  // write to such a file builds on the damage.
  std::string text;
  int rc = QueryText(db_, "PRAGMA integrity_check", &text);
  if (rc != SQLITE_OK) return fail(rc);
  if (text != "ok") {
    *reason = "integrity_check failed: " + text.substr(0, 200);
    return OpenStatus::kDamaged;
  }

  int64_t objects = 0;
  rc = QueryInt(db_, "SELECT count(*) FROM sqlite_master", &objects);
  if (rc != SQLITE_OK) return fail(rc);
  // A newly created file has no schema yet. Table and header marks are written in one transaction,
  // so an interrupted creation does not leave a table without its marks.
  if (objects == 0) {
    const std::string create = fmt::format(
        "BEGIN;"
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT NULL)"
        " WITHOUT ROWID;"
        "PRAGMA application_id = {};"
        "PRAGMA user_version = {};"
        "COMMIT;",
        kApplicationId, kSchemaVersion);
    rc = sqlite3_exec(db_, create.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
      // The message is taken before ROLLBACK, which would replace it with its own result.
      OpenStatus status = fail(rc);
      sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
      return status;
    }
  } else {
    int64_t appId = 0;
    int64_t version = 0;
    if ((rc = QueryInt(db_, "PRAGMA application_id", &appId)) != SQLITE_OK) return fail(rc);
    if ((rc = QueryInt(db_, "PRAGMA user_version", &version)) != SQLITE_OK) return fail(rc);
    // If there is no prefs table this yields no rows and text is empty, so the comparison below
    // fails as it should for a foreign file.
    rc = QueryText(db_, "SELECT name FROM pragma_table_info('prefs') ORDER BY cid", &text);
    if (rc != SQLITE_OK) return fail(rc);
    if (appId != kApplicationId || text != kColumns) {
      *reason = "not a preferences store: unexpected tables";
      return OpenStatus::kDamaged;
    }
    if (version != kSchemaVersion) {
      *reason = fmt::format("unknown store version {}", version);
      return OpenStatus::kDamaged;
    }
  }
  return OpenStatus::kOk;
}

PrefsDatabase::OpenStatus PrefsDatabase::UseWal(std::string* reason) {
  // WAL with synchronous=NORMAL: a commit costs no fsync, and a crash or power
  // cut can lose only the last commits, never damage the file.
  std::string text;
  int rc = QueryText(db_, "PRAGMA journal_mode = WAL", &text);
  if (rc == SQLITE_OK) {
    // SQLite answers with the mode in effect instead of an error when it cannot switch. The store
    // still works in another mode, so this only warns.
    if (text != "wal")
      log::Warn("KeyValueStore: journal mode of {} is {}", sqlite3_db_filename(db_, "main"), text);
    // Unlike WAL mode, this setting is not kept in the file and has to be made on each connection.
    rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
  }
  if (rc == SQLITE_OK) return OpenStatus::kOk;
  *reason = ErrorText(db_, rc);
  return StatusOf(rc);
}

// A failure midway leaves the earlier statements in their members; Open then calls Close, which
// finalizes them.
bool PrefsDatabase::Prepare(std::string* reason) {
  struct Entry {
    sqlite3_stmt** stmt;
    const char* sql;
  };
  const Entry entries[] = {
      {&begin_, "BEGIN IMMEDIATE"},
      {&commit_, "COMMIT"},
      {&rollback_, "ROLLBACK"},
      {&upsert_, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)"},
      {&remove_, "DELETE FROM prefs WHERE key = ?1"},
      {&removeAll_, "DELETE FROM prefs"},
  };
  for (const Entry& e : entries) {
    int rc = sqlite3_prepare_v3(db_, e.sql, -1, SQLITE_PREPARE_PERSISTENT, e.stmt, nullptr);
    if (rc != SQLITE_OK) {
      *reason = ErrorText(db_, rc);
      return false;
    }
  }
  return true;
}

PrefsDatabase::OpenStatus PrefsDatabase::Load(PrefsMap* values, std::string* reason) {
  values->clear();
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) {
    *reason = ErrorText(db_, rc);
    return StatusOf(rc);
  }
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    std::string key = ColumnText(stmt, 0);
    std::string type = ColumnText(stmt, 1);
    if (type == "int") {
      int64_t v = sqlite3_column_int64(stmt, 2);
      // The column holds 64 bits. A stored 3000000000 exceeds the int maximum of 2147483647 and
      // falls through to the warning instead of being wrapped.
      if (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max()) {
        (*values)[std::move(key)] = static_cast<int>(v);
        continue;
      }
    } else if (type == "float") {
      (*values)[std::move(key)] = static_cast<float>(sqlite3_column_double(stmt, 2));
      continue;
    } else if (type == "string") {
      (*values)[std::move(key)] = ColumnText(stmt, 2);
      continue;
    }
    // Reached only by rows no branch accepted, so key has not been moved from. Loading leaves the
    // row in the table.
    log::Warn("KeyValueStore: {}: entry '{}' of type '{}' cannot be read; skipped",
              sqlite3_db_filename(db_, "main"), key, type);
  }
  if (rc != SQLITE_DONE) *reason = ErrorText(db_, rc);
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? OpenStatus::kOk : StatusOf(rc);
}

void PrefsDatabase::Close() {
  for (sqlite3_stmt** stmt : {&begin_, &commit_, &rollback_, &upsert_, &remove_, &removeAll_}) {
    Finalize(*stmt);
  }
  // With statements still alive, close_v2 would put off the real close and keep the file open,
  // hence the loop first.
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

int PrefsDatabase::Run(sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  // Resetting makes the statement ready for its next run. Bindings survive a reset, so Write binds
  // every parameter the statement uses for each key.
  sqlite3_reset(stmt);
  return rc;
}

bool PrefsDatabase::Write(bool clearAll, const PrefsKeySet& keys, const PrefsMap& values,
                          std::string* error) {
  if (!db_) {
    *error = "no database is open";
    return false;
  }
  auto fail = [&] {
    *error = sqlite3_errmsg(db_);
    // Autocommit is off only inside a transaction. If BEGIN failed, or SQLite already rolled back
    // by itself, there is nothing to undo. The error text is copied beforehand because the
    // rollback would overwrite it.
    if (!sqlite3_get_autocommit(db_)) Run(rollback_);
    return false;
  };
  if (Run(begin_) != SQLITE_DONE) return fail();
  // Clearing comes before the keys. After DeleteAll and SetInt("a", 1), clearAll is set and keys
  // holds "a": the table is emptied, then that one row is inserted.
  if (clearAll && Run(removeAll_) != SQLITE_DONE) return fail();
  for (const std::string& key : keys) {
    auto it = values.find(key);
    // A changed key that is missing from values was deleted, so its row is removed.
    sqlite3_stmt* stmt = it == values.end() ? remove_ : upsert_;
    // SQLITE_STATIC means SQLite does not copy the bytes. That holds here because keys and values
    // outlive the Run below.
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (it != values.end()) {
      const PrefsValue& value = it->second;
      if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_text(stmt, 2, "int", -1, SQLITE_STATIC);
        sqlite3_bind_int64(stmt, 3, *i);
      } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_text(stmt, 2, "float", -1, SQLITE_STATIC);
        // Widening a float to double is exact, so the cast back in Load returns the same float.
        sqlite3_bind_double(stmt, 3, *f);
      } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(stmt, 2, "string", -1, SQLITE_STATIC);
        sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
      }
    }
    if (Run(stmt) != SQLITE_DONE) return fail();
  }
  if (Run(commit_) != SQLITE_DONE) return fail();
  return true;
}

std::filesystem::path PrefsDatabase::MoveAside(const std::filesystem::path& file,
                                               std::string* error) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);

  const std::string base = file.string() + ".damaged-" + stamp;
  std::filesystem::path aside = base;
  std::error_code ec;
  // A second move within the same second finds the name taken and gets "-2", then "-3", so an
  // earlier damaged file is not overwritten.
  for (int n = 2; std::filesystem::exists(aside, ec); ++n) aside = base + "-" + std::to_string(n);

  // The new name lies in the same directory, so this is a plain rename within one file system.
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    *error = ec.message();
    return {};
  }
  // A leftover -wal file would be replayed into the fresh store; it goes with
  // the damaged file, under the name SQLite looks for next to it.
  for (const char* suffix : {"-wal", "-shm", "-journal"}) {
    std::filesystem::path companion = file.string() + suffix;
    if (!std::filesystem::exists(companion, ec)) continue;
    // The suffix follows the complete new name: "prefs.sqlite-wal" becomes
    // "prefs.sqlite.damaged-", the stamp, then "-wal".
    std::filesystem::rename(companion, aside.string() + suffix, ec);
    if (ec) {
      *error = fmt::format("{}: {}", companion.string(), ec.message());
      return {};
    }
  }
  return aside;
}

}  // namespace engine
