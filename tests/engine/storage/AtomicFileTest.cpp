/*
 * Runs the atomic write, the read and the clean-up of leftover temporaries against real files in a
 * temporary directory. A temporary has a hidden name such as .Level_057.tmp-123-0, where 123 is
 * the writer's pid and tells whether that writer is still alive. Forked children supply a writer
 * that dies midway and a pid that has ended. Listing the directory afterwards shows what was left
 * behind.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "tests/support/TestSupport.h"

namespace {

// Sorted, because directory_iterator promises no order and the callers compare whole lists.
std::vector<std::string> FileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The pid of a process that has ended.
pid_t DeadPid() {
  pid_t child = ::fork();
  // _exit skips the exit handlers and buffered output copied from the test process. The wait below
  // then reaps the child; an unreaped one would still count as an existing process.
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

TEST(AtomicFile, WriteReplacesTheFileAndLeavesNoTemporaries) {
  testsupport::TempDir dir;
  const auto path = dir / "save.json";
  std::string error;
  ASSERT_TRUE(engine::WriteFileAtomic(path, "first", &error)) << error;
  ASSERT_TRUE(engine::WriteFileAtomic(path, "second", &error)) << error;
  std::string content;
  ASSERT_TRUE(engine::ReadFile(path, &content, &error)) << error;
  EXPECT_EQ(content, "second");
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"save.json"});
}

TEST(AtomicFile, WriteKilledHalfwayLeavesThePreviousFileWhole) {
  testsupport::TempDir dir;
  const auto path = dir / "save.json";
  const std::string old = "the previous save, which must survive";
  ASSERT_TRUE(engine::WriteFileAtomic(path, old, nullptr));

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set in the child's own copy of memory after the fork, so the parent's later writes run
    // without it.
    engine::detail::g_atomicWriteHook = [](size_t written, size_t total) {
      if (written >= total / 2) ::_exit(42);
    };
    // 8 MiB, so the hook ends the process once at least 4,194,304 bytes are written. Exit code 42
    // means the write stopped there, 1 that it ran to its end.
    std::string payload(8 << 20, 'x');
    engine::WriteFileAtomic(path, payload, nullptr);
    ::_exit(1);  // the write was never interrupted
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  ASSERT_EQ(WEXITSTATUS(status), 42);

  EXPECT_EQ(testsupport::ReadFile(path), old);
  std::string content;
  ASSERT_TRUE(engine::ReadFile(path, &content, nullptr));
  EXPECT_EQ(content, old);
  // The dead writer's half-written temporary is there, under a name no reader uses...
  EXPECT_EQ(FileNames(dir.path()).size(), 2u);

  // ...and the next write clears it away.
  ASSERT_TRUE(engine::WriteFileAtomic(path, "new", nullptr));
  EXPECT_EQ(testsupport::ReadFile(path), "new");
  EXPECT_EQ(FileNames(dir.path()), std::vector<std::string>{"save.json"});
}

TEST(AtomicFile, StaleTemporariesAreRemovedAndNothingElse) {
  const std::string dead = std::to_string(DeadPid());
  // The parent process stands for another writer that is still running.
  const std::string alive = std::to_string(::getppid());
  const std::string own = std::to_string(::getpid());
  struct Case {
    std::string name;
    bool removed;
  };
  // The first two names fit the pattern with a dead pid. Those after them each miss one part: a
  // dead pid, the leading dot, the number after the pid, a name that ends with that number, a
  // numeric pid, or the target's name. The last two are ordinary files.
  const Case cases[] = {
      {".Level_057.tmp-" + dead + "-0", true},  // a save killed mid-write
      {".prefs.sqlite.tmp-" + dead + "-12", true},
      {".Level_001.tmp-" + alive + "-0", false},  // its writer still runs
      {".Level_002.tmp-" + own + "-3", false},    // this process's own write
      {"Level_057.tmp-" + dead + "-0", false},    // not hidden: not ours
      {".Level_057.tmp-" + dead, false},
      {".Level_057.tmp-" + dead + "-0.bak", false},
      {".Level_057.tmp-x-0", false},
      {".tmp-" + dead + "-0", false},
      {"Level_057", false},
      {"notes.txt", false},
  };
  testsupport::TempDir dir;
  std::vector<std::string> expectedLeft;
  std::vector<std::filesystem::path> expectedRemoved;
  for (const Case& c : cases) {
    testsupport::WriteFile(dir / c.name, "content of " + c.name);
    if (c.removed) {
      expectedRemoved.push_back(dir / c.name);
    } else {
      expectedLeft.push_back(c.name);
    }
  }
  // The name fits the pattern in full, so the file type has to be what spares it.
  const std::string folder = ".Level_003.tmp-" + dead + "-0";  // a folder is never ours
  std::filesystem::create_directory(dir / folder);
  expectedLeft.push_back(folder);
  std::sort(expectedLeft.begin(), expectedLeft.end());

  std::vector<std::filesystem::path> removed = engine::RemoveStaleTemporaries(dir.path());
  std::sort(removed.begin(), removed.end());
  std::sort(expectedRemoved.begin(), expectedRemoved.end());
  EXPECT_EQ(removed, expectedRemoved);
  EXPECT_EQ(FileNames(dir.path()), expectedLeft);
  for (const Case& c : cases) {
    if (c.removed) continue;
    EXPECT_EQ(testsupport::ReadFile(dir / c.name), "content of " + c.name);
  }
}

TEST(AtomicFile, FailuresNameTheFileAndTouchNothing) {
  testsupport::TempDir dir;
  std::string error;
  // A failed read must leave the caller's string as it was.
  std::string content = "untouched";
  EXPECT_FALSE(engine::ReadFile(dir / "missing.json", &content, &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
  EXPECT_EQ(content, "untouched");

  error.clear();
  const auto inMissingDir = dir / "no-such-dir" / "save.json";
  EXPECT_FALSE(engine::WriteFileAtomic(inMissingDir, "data", &error));
  EXPECT_NE(error.find(inMissingDir.string()), std::string::npos) << error;

  error.clear();
  // A directory exists and can often be opened, so this failure may come at the read and not at
  // the open.
  EXPECT_FALSE(engine::ReadFile(dir.path(), &content, &error));
  EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
  EXPECT_EQ(content, "untouched");
}

}  // namespace
