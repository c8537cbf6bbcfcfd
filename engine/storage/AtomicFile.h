#pragma once
// Whole-file reads and crash-safe writes. A write goes to a hidden temporary
// file next to the target (".<name>.tmp-<pid>-<n>"), is flushed to disk and
// then renamed over the target, so a reader sees the old file or the new one,
// never a mix. Temporaries left by a killed process are never read as data;
// they are removed by the next write of the same file, or all at once by
// RemoveStaleTemporaries at start.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// On failure returns false, leaves the previous file as it was and sets *error
// (if given) to a message naming the file.
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view data, std::string* error);

// Removes the temporaries in `dir` whose writer process is gone, and nothing
// else: only regular files named ".<name>.tmp-<pid>-<n>". Returns their paths.
std::vector<std::filesystem::path> RemoveStaleTemporaries(const std::filesystem::path& dir);

// Reads the whole file into *out; on failure *out is untouched.
bool ReadFile(const std::filesystem::path& path, std::string* out, std::string* error);

namespace detail {
// Tests only: called after each chunk written to the temporary file.
extern void (*g_atomicWriteHook)(size_t written, size_t total);
// Tests only: while not 0, writes fail with this errno (ENOSPC: a full disk).
extern int g_atomicWriteErrno;
}  // namespace detail

}  // namespace engine
