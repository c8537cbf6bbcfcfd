#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "tests/support/TestSupport.h"

namespace {

std::vector<std::string> FileNames(const std::filesystem::path& dir) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    names.push_back(e.path().filename().string());
  }
  return names;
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
    engine::detail::g_atomicWriteHook = [](size_t written, size_t total) {
      if (written >= total / 2) ::_exit(42);
    };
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

TEST(AtomicFile, FailuresNameTheFileAndTouchNothing) {
  testsupport::TempDir dir;
  std::string error;
  std::string content = "untouched";
  EXPECT_FALSE(engine::ReadFile(dir / "missing.json", &content, &error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
  EXPECT_EQ(content, "untouched");

  error.clear();
  const auto inMissingDir = dir / "no-such-dir" / "save.json";
  EXPECT_FALSE(engine::WriteFileAtomic(inMissingDir, "data", &error));
  EXPECT_NE(error.find(inMissingDir.string()), std::string::npos) << error;

  error.clear();
  EXPECT_FALSE(engine::ReadFile(dir.path(), &content, &error));
  EXPECT_NE(error.find(dir.path().string()), std::string::npos) << error;
  EXPECT_EQ(content, "untouched");
}

}  // namespace
