// The game's files through a full disk and a killed save.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/AtomicFile.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScreenSteps.h"
#include "tests/support/FaultyVfs.h"

namespace gametest {
namespace {

struct FullDisk {
  testsupport::FaultyVfs& vfs;
  void Set(bool full) {
    vfs.fault = full ? testsupport::FaultyVfs::Fault::kFull : testsupport::FaultyVfs::Fault::kNone;
    engine::detail::g_atomicWriteErrno = full ? ENOSPC : 0;
  }
  ~FullDisk() { Set(false); }
};

std::vector<std::string> SaveProblems(GameHarness& game) {
  std::vector<std::string> lines;
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Warn))
    if (line.find(game.DataDir().string()) != std::string::npos) lines.push_back(line);
  return lines;
}

// The disk fills up in the middle of a game: the player keeps playing, the log
// says so once for the key-value store and once for the level records (not at
// every save), and everything is saved again once there is room.
TEST(SavesScenario, AFullDiskIsSaidOnceThePlayGoesOnAndSavingResumesOnceThereIsRoom) {
  testsupport::FaultyVfs vfs;  // before the game opens its store
  FullDisk disk{vfs};
  GameHarness game;
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_EQ(game::GameManager::PlayerLevel(), 1);

  disk.Set(true);
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    ASSERT_TRUE(game.RunUntilPlaying());
    ASSERT_TRUE(game.PlayCurrentLevel());
    ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  }
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game::GameManager::PlayerLevel(), 4);
  EXPECT_TRUE(game.Store().HasPendingChanges());
  // One line from the store, one from the records.
  std::vector<std::string> problems = SaveProblems(game);
  ASSERT_EQ(problems.size(), 2u) << testing::PrintToString(problems);
  EXPECT_EQ(game.Logs().Count("KeyValueStore: cannot save changes"), 1u);
  EXPECT_EQ(game.Logs().Count("Failed to write to"), 1u);

  disk.Set(false);
  ASSERT_TRUE(game.PlayCurrentLevel());
  game.RunFrames(60);
  EXPECT_FALSE(game.Store().HasPendingChanges());
  EXPECT_EQ(SaveProblems(game), problems);

  // What was won on the full disk is kept.
  game.Restart();
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game::GameManager::PlayerLevel(), 5);
  EXPECT_EQ(game.Store().GetInt("level_", 0), 5);
}

// A save killed halfway leaves a hidden temporary file next to the record; the
// next start removes it, and only it.
TEST(SavesScenario, TheNextStartRemovesWhatAKilledSaveLeftBehind) {
  GameHarness game;
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());

  pid_t writer = ::fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) ::_exit(0);
  ASSERT_EQ(::waitpid(writer, nullptr, 0), writer);
  const std::string stale = ".Level_057.tmp-" + std::to_string(writer) + "-0";
  const std::vector<std::string> others = {"Level_057.tmp-1-0", "notes.txt", ".hidden"};
  testsupport::WriteFile(game.DataDir() / stale, "{\"movedCount\": 3, \"wormDis");
  for (const std::string& name : others) testsupport::WriteFile(game.DataDir() / name, name);

  game.Restart();
  ASSERT_TRUE(game.ok()) << game.BootError();
  EXPECT_FALSE(std::filesystem::exists(game.DataDir() / stale));
  for (const std::string& name : others)
    EXPECT_EQ(testsupport::ReadFile(game.DataDir() / name), name) << name;
  EXPECT_TRUE(game.Logs().Contains((game.DataDir() / stale).string()));
  ASSERT_TRUE(game.RunUntilPlaying());
}

}  // namespace
}  // namespace gametest
