// The game's files on the user's disk keep the game's name.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/Application.h"
#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace {

// Runs the app headless with XDG_DATA_HOME pointed at a temporary directory, then looks for its
// files there.
TEST(DataFolder, AHeadlessRunKeepsItsFilesAndLogInXdgDataHomeWormgame) {
  testsupport::TempDir dir;
  std::optional<std::string> old;
  // Copied, since setenv may invalidate the pointer getenv returned.
  if (const char* v = ::getenv("XDG_DATA_HOME")) old = v;
  ::setenv("XDG_DATA_HOME", dir.path().c_str(), 1);
  app::AppOptions options;
  options.headless = true;
  options.frames = 2;
  const app::RunResult result = app::Run(options);
  // Restored before the assertions, because a failing ASSERT leaves the function and later tests
  // would inherit the temporary path.
  if (old)
    ::setenv("XDG_DATA_HOME", old->c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  engine::log::SetLevel(engine::LogLevel::Off);  // Run set its own

  ASSERT_EQ(result.exitCode, 0) << result.message;
  const std::filesystem::path folder = dir / "wormgame";
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "prefs.sqlite"));
  // The count matches options.frames above.
  EXPECT_NE(testsupport::ReadFile(folder / "wormgame.log").find("wormgame: ran 2 frames"),
            std::string::npos);
}

}  // namespace
