/*
 * Replaces files in one step and reads them whole, on plain POSIX calls. A write first clears out
 * leftovers for its target, creates a uniquely named temporary, then writes, syncs, closes and
 * renames it, and finally syncs the directory. That order matters: renaming before the sync could
 * leave the target name on incomplete data after a crash. A failure before the rename takes effect
 * removes the temporary and reports the first error.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string_view>
#include <system_error>
#include <vector>

namespace engine {

namespace detail {
void (*g_atomicWriteHook)(size_t written, size_t total) = nullptr;
int g_atomicWriteErrno = 0;
}  // namespace detail

namespace {

constexpr size_t kChunk = 64 * 1024;

void SetError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

std::string TempPrefix(const std::filesystem::path& path) {
  return "." + path.filename().string() + ".tmp-";
}

// The writer's pid when `name` is one of our temporaries,
// ".<target>.tmp-<pid>-<n>" (and, with `target`, one of that file's); else 0.
long TemporaryWriter(std::string_view name, std::string_view target = {}) {
  // For ".save.tmp-120-3" the target is "save" and the result 120.
  if (!name.starts_with('.')) return 0;
  // Searched from the right, since the target's own name may contain ".tmp-".
  const size_t mark = name.rfind(".tmp-");
  // A mark below 2 would leave no target name between the leading dot and the suffix.
  if (mark == std::string_view::npos || mark < 2) return 0;
  if (!target.empty() && name.substr(1, mark - 1) != target) return 0;
  const char* end = name.data() + name.size();
  long pid = 0;
  unsigned long n = 0;
  const char* first = name.data() + mark + 5;
  auto [dash, pidErr] = std::from_chars(first, end, pid);
  if (pidErr != std::errc() || dash == first || dash == end || *dash != '-') return 0;
  auto [last, nErr] = std::from_chars(dash + 1, end, n);
  if (nErr != std::errc() || last == dash + 1 || last != end) return 0;
  // from_chars accepts a minus sign, so a negative pid can get this far.
  return pid > 0 ? pid : 0;
}

// A temporary is stale when its writer process is gone (a kill mid-write).
bool IsStale(long pid) {
  // Another thread of this process may be in the middle of writing the file.
  if (pid <= 0 || pid == ::getpid()) return false;
  // Signal 0 only tests for existence. Any error but ESRCH, such as EPERM for another user's
  // process, means the writer may be alive, and the file stays.
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

// Removes the stale temporaries in `dir` (of `target` only, when given).
std::vector<std::filesystem::path> RemoveStale(const std::filesystem::path& dir,
                                               std::string_view target) {
  std::vector<std::filesystem::path> removed;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(dir.empty() ? "." : dir, ec), end; !ec && it != end;
       it.increment(ec)) {
    const std::filesystem::directory_entry& entry = *it;
    std::error_code typeEc;
    // is_regular_file follows links, so links have to be excluded separately.
    if (!entry.is_regular_file(typeEc) || entry.is_symlink(typeEc)) continue;
    if (!IsStale(TemporaryWriter(entry.path().filename().string(), target))) continue;
    std::error_code removeEc;
    if (std::filesystem::remove(entry.path(), removeEc)) removed.push_back(entry.path());
  }
  return removed;
}

// Writes everything or returns false with errno telling why. Short writes carry on from where they
// stopped, and a call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view data) {
  size_t written = 0;
  if (detail::g_atomicWriteErrno != 0) {
    errno = detail::g_atomicWriteErrno;
    return false;
  }
  while (written < data.size()) {
    size_t n = std::min(kChunk, data.size() - written);
    ssize_t r = ::write(fd, data.data() + written, n);
    if (r < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    written += static_cast<size_t>(r);
    if (detail::g_atomicWriteHook) detail::g_atomicWriteHook(written, data.size());
  }
  return true;
}

void SyncDirectory(const std::filesystem::path& dir) {
  // Makes the rename itself durable. Some file systems refuse fsync on a
  // directory; the data is already safe then, so this is best effort.
  int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error) {
  // Shared by all threads, so two writes of one target at the same time get different temporaries.
  static std::atomic<unsigned> counter{0};
  RemoveStale(path.parent_path(), path.filename().string());

  const std::filesystem::path dir = path.parent_path();
  std::filesystem::path temp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    // In the target's own directory, because rename cannot cross file systems.
    temp = dir / fmt::format("{}{}-{}", TempPrefix(path), ::getpid(), counter++);
    fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // EEXIST means the name is taken, perhaps by an earlier process with the same pid, and the
    // next counter value is tried. Other errors would not go away by retrying.
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    SetError(error, fmt::format("{}: cannot write: {}", path.string(), std::strerror(errno)));
    return false;
  }

  bool ok = WriteAll(fd, data) && ::fsync(fd) == 0;
  // Saved now, as close and unlink may overwrite errno.
  int savedErrno = errno;
  // Some file systems report a delayed write error only at close. It counts, but does not replace
  // an earlier cause.
  if (::close(fd) != 0 && ok) {
    ok = false;
    savedErrno = errno;
  }
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    savedErrno = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    SetError(error, fmt::format("{}: cannot write: {}", path.string(), std::strerror(savedErrno)));
    return false;
  }
  SyncDirectory(dir);
  return true;
}

std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& dir) {
  return RemoveStale(dir, {});
}

bool ReadFile(const std::filesystem::path& path, std::string* out, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    SetError(error, fmt::format("{}: cannot open: {}", path.string(), std::strerror(errno)));
    return false;
  }
  std::string content;
  struct stat st {};
  // The size is just a hint for the allocation; the loop below reads until end of file, so a file
  // that grows or reports size 0 is still read.
  if (::fstat(fd, &st) == 0 && st.st_size > 0) content.reserve(static_cast<size_t>(st.st_size));
  char buffer[kChunk];
  for (;;) {
    ssize_t r = ::read(fd, buffer, sizeof buffer);
    if (r == 0) break;
    if (r < 0) {
      if (errno == EINTR) continue;
      int savedErrno = errno;
      ::close(fd);
      SetError(error, fmt::format("{}: cannot read: {}", path.string(), std::strerror(savedErrno)));
      return false;
    }
    content.append(buffer, static_cast<size_t>(r));
  }
  ::close(fd);
  // Assigned only after the last read has succeeded, which keeps *out untouched on failure.
  if (out) *out = std::move(content);
  return true;
}

}  // namespace engine
