/*
 * Finds a usable data directory and remembers the one chosen for the process. Resolve tries its
 * sources in order, then creates and checks the result, but does not store it; the caller passes
 * it to SetCurrent. Current and SetCurrent share one path behind a mutex.
 */
#include "engine/storage/DataDirectory.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

struct CurrentState {
  std::mutex mutex;
  std::filesystem::path path;
};

// A function-local static is built on first use, so it is ready even for calls made during static
// initialisation.
CurrentState& State() {
  static CurrentState state;
  return state;
}

std::optional<std::filesystem::path> FromEnvironment(const std::string& folder) {
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
    return std::filesystem::path(xdg) / folder;
  }
  const char* home = std::getenv("HOME");
  if (home && *home) return std::filesystem::path(home) / ".local" / "share" / folder;
  return std::nullopt;
}

}  // namespace

Result<std::filesystem::path> DataDirectory::Resolve(std::optional<std::filesystem::path> override,
                                                     const std::string& folder) {
  using R = Result<std::filesystem::path>;
  std::filesystem::path dir;
  // An empty override counts as none given.
  if (override && !override->empty()) {
    std::error_code ec;
    // Made absolute so that a later change of working directory does not move it: "saves" under
    // /work becomes /work/saves.
    dir = std::filesystem::absolute(*override, ec);
    if (ec)
      return R::Failure(fmt::format("data directory {}: {}", override->string(), ec.message()));
  } else if (auto fromEnv = FromEnvironment(folder)) {
    dir = *fromEnv;
  } else {
    return R::Failure("no data directory: neither XDG_DATA_HOME nor HOME is set (use --data-dir)");
  }

  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // The error code decides, since create_directories also returns false when the directory already
  // exists.
  if (ec)
    return R::Failure(
        fmt::format("cannot create data directory {}: {}", dir.string(), ec.message()));
  if (!std::filesystem::is_directory(dir, ec)) {
    return R::Failure(fmt::format("data directory {} is not a directory", dir.string()));
  }
  // Creating entries in a directory takes both write and search permission.
  if (::access(dir.c_str(), W_OK | X_OK) != 0) {
    return R::Failure(
        fmt::format("data directory {} is not writable: {}", dir.string(), std::strerror(errno)));
  }
  return R::Success(dir);
}

std::filesystem::path DataDirectory::Current() {
  CurrentState& s = State();
  std::lock_guard lock(s.mutex);
  // Returned by value, so the copy is made while the lock is still held.
  return s.path;
}

void DataDirectory::SetCurrent(std::filesystem::path path) {
  CurrentState& s = State();
  std::lock_guard lock(s.mutex);
  s.path = std::move(path);
}

}  // namespace engine
