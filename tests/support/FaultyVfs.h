/*
 * Makes chosen SQLite file operations fail on demand while the rest still reach the real disk.
 * Open places the default VFS's file behind a small header and gives SQLite a method table whose
 * entries find that file and forward to it, some checking `fault` first. The table lives inside
 * the FaultyVfs object, so that object must outlive each connection opened through it.
 */
#pragma once
// Disk faults for SQLite, for tests: a VFS over the default one, installed as
// the default while it lives (so every connection opened meanwhile uses it).
// One at a time.
#include <sqlite3.h>

namespace testsupport {

class FaultyVfs {
 public:
  enum class Fault {
    kNone,
    kFull,          // every write and sync fails, as on a full disk
    kReadOnlyFile,  // a database file opens read-only, as a write-protected one does
    kReadOnlyDisk,  // that, and no shared-memory file can be made next to it
  };
  // Can change while a connection is open: writes, syncs and shared-memory maps look at it on each
  // call, but the read-only downgrade is decided once, when a file is opened.
  Fault fault = Fault::kNone;

  FaultyVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    // Copying keeps the default VFS's other functions, such as delete and access, so only opening
    // is intercepted at this level.
    vfs_ = *real_;
    vfs_.zName = "faulty-test-vfs";
    // SQLite allocates this many bytes per file, so it must cover the header and the real file: a
    // 16-byte header and a 120-byte real file need 136.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = &Open;
    current_ = this;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FaultyVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
    current_ = nullptr;
  }
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

 private:
  struct File {
    // Must come first: SQLite's sqlite3_file pointer is cast to File*, which needs both to start
    // at the same address.
    sqlite3_file base;
    sqlite3_file* real;  // the default VFS's file, just after this struct
  };
  static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

  static int Open(sqlite3_vfs*, const char* name, sqlite3_file* opened, int openFlags,
                  int* outFlags) {
    auto* file = reinterpret_cast<File*>(opened);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const bool readOnly =
        current_->fault == Fault::kReadOnlyFile || current_->fault == Fault::kReadOnlyDisk;
    // Only the main database is downgraded; journals keep their flags. The create flag goes too,
    // as SQLite allows it only together with read-write, so a missing database fails to open
    // instead of being made.
    if (readOnly && (openFlags & SQLITE_OPEN_MAIN_DB) && (openFlags & SQLITE_OPEN_READWRITE)) {
      openFlags &= ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
      openFlags |= SQLITE_OPEN_READONLY;
    }
    int rc = current_->real_->xOpen(current_->real_, name, file->real, openFlags, outFlags);
    // SQLite closes a file whose pMethods is set even when the open failed, so the wrapper's is
    // set or null just as the real one is.
    if (file->real->pMethods) {
      current_->methods_ = *file->real->pMethods;
      // Lambdas without captures convert to the plain function pointers SQLite expects; their
      // state comes from the file or current_.
      current_->methods_.xClose = [](sqlite3_file* f) {
        return Real(f)->pMethods->xClose(Real(f));
      };
      current_->methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), b, n, o);
      };
      current_->methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        if (current_->fault == Fault::kFull) return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), b, n, o);
      };
      current_->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return Real(f)->pMethods->xTruncate(Real(f), size);
      };
      current_->methods_.xSync = [](sqlite3_file* f, int flags) {
        if (current_->fault == Fault::kFull) return SQLITE_FULL;
        return Real(f)->pMethods->xSync(Real(f), flags);
      };
      current_->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
      };
      current_->methods_.xLock = [](sqlite3_file* f, int l) {
        return Real(f)->pMethods->xLock(Real(f), l);
      };
      current_->methods_.xUnlock = [](sqlite3_file* f, int l) {
        return Real(f)->pMethods->xUnlock(Real(f), l);
      };
      current_->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
      };
      current_->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      };
      current_->methods_.xSectorSize = [](sqlite3_file* f) {
        return Real(f)->pMethods->xSectorSize(Real(f));
      };
      current_->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
      };
      current_->methods_.xShmMap = [](sqlite3_file* f, int i, int size, int extend,
                                      void volatile** out) {
        // The index of a write-ahead log normally lives in this memory.
        if (current_->fault == Fault::kReadOnlyDisk) return SQLITE_CANTOPEN;
        return Real(f)->pMethods->xShmMap(Real(f), i, size, extend, out);
      };
      current_->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
      };
      current_->methods_.xShmBarrier = [](sqlite3_file* f) {
        Real(f)->pMethods->xShmBarrier(Real(f));
      };
      current_->methods_.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
      };
      current_->methods_.xFetch = [](sqlite3_file* f, sqlite3_int64 o, int n, void** out) {
        return Real(f)->pMethods->xFetch(Real(f), o, n, out);
      };
      current_->methods_.xUnfetch = [](sqlite3_file* f, sqlite3_int64 o, void* p) {
        return Real(f)->pMethods->xUnfetch(Real(f), o, p);
      };
      opened->pMethods = &current_->methods_;
    } else {
      opened->pMethods = nullptr;
    }
    return rc;
  }

  static inline FaultyVfs* current_ = nullptr;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
};

}  // namespace testsupport
