#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "tests/support/TestSupport.h"

namespace {

using engine::LogLevel;

// Whoever reads the log while the game runs, or after it crashed, sees every
// line written so far, not only the warnings.
TEST(LogFile, EachLineIsInTheFileWhileTheLogIsStillOpen) {
  testsupport::TempDir dir;
  const auto file = dir / "wormgame.log";
  engine::log::SetFile(file.string());
  const struct {
    LogLevel level;
    const char* line;
  } cases[] = {
      {LogLevel::Info, "MAIN_GAME_LOOP::: Playing -> LevelCompleted"},
      {LogLevel::Warn, "a warning in between"},
      {LogLevel::Info, "LEVEL_LOAD::: Entered level loading"},
      {LogLevel::Error, "an error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    engine::log::Write(c.level, c.line);
    EXPECT_NE(testsupport::ReadFile(file).find(c.line), std::string::npos);
  }
  engine::log::SetFile("");
}

}  // namespace
