// The shipped levels as the game meets them: the settings asset lists the
// manifest's levels in play order, and every one is built by the game's level
// loading for its player level, without an error, with all its worms, and
// can be won by the game's own solvability test. A few are then cleared by
// the level tester tapping free worms.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/Json.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/puzzle/Level.h"
#include "game/puzzle/LevelTester.h"
#include "game/puzzle/Worm.h"
#include "game/screens/MainGameLoop.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/support/Sanitized.h"

namespace gametest {
namespace {

using game::GameState;

#ifdef WG_SANITIZED
// Under the sanitizers every level takes many times as long: a spread of the
// set, the tutorial levels and the largest.
bool Sampled(size_t index, size_t count) {
  return index < 3 || index % 9 == 0 || index + 1 == count;
}
#else
bool Sampled(size_t, size_t) {
  return true;
}
#endif

std::vector<std::string> ManifestFiles(const std::filesystem::path& levelsDir) {
  std::vector<std::string> files;
  engine::Result<nlohmann::json> manifest =
      engine::ReadJsonFile<nlohmann::json>(levelsDir / "manifest.json");
  EXPECT_TRUE(manifest) << manifest.error;
  if (!manifest) return files;
  for (const nlohmann::json& entry : manifest.value["levels"])
    files.push_back(entry["file"].get<std::string>());
  return files;
}

// The kit's own start-up lines ("TW-> ") are the kit's business.
void ExpectNoGameErrors(GameHarness& game, const std::string& where) {
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Warn))
    if (!line.starts_with("TW-> ")) ADD_FAILURE() << where << ": " << line;
  game.Logs().Clear();
}

TEST(ShippedLevelsTest, TheGameLoadsEveryLevelInManifestOrderAndCanWinIt) {
  const std::filesystem::path assets = GameHarness::RepoAssets();
  const std::vector<std::string> files = ManifestFiles(assets / "levels");
  ASSERT_GE(files.size(), 100u);
  auto settings =
      game::GameSettings::Load(assets / "settings" / "GameSettings.json", assets / "levels");
  ASSERT_TRUE(settings) << settings.error;
  std::vector<std::string> listed;
  for (const game::LevelRef& ref : settings.value.LevelDatas()) listed.push_back(ref.file);
  ASSERT_EQ(listed, files) << "the settings asset and the manifest list different levels";

  GameHarness game;
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  ExpectNoGameErrors(game, "boot");
  for (size_t i = 0; i < files.size(); ++i) {
    if (!Sampled(i, files.size())) continue;
    SCOPED_TRACE(files[i]);
    auto file = game::LoadLevelFile(assets / "levels" / files[i]);
    ASSERT_TRUE(file) << file.error;
    // The level for a player level is picked and built by the game itself.
    game::GameManager::SetPlayerLevel(static_cast<int>(i) + 1);
    game.Loop()->ChangeState(GameState::LevelLoading);
    ASSERT_TRUE(game.RunUntilPlaying(static_cast<int>(file.value.worms.size()) + 600));
    game::Level* level = game.CurrentLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->Name(), file.value.name);
    const int worms = static_cast<int>(file.value.worms.size());
    EXPECT_EQ(static_cast<int>(level->Worms().size()), worms);
    EXPECT_EQ(level->CurrentWormCount(), worms);
    for (const auto& w : level->Worms()) {
      ASSERT_TRUE(w);
      EXPECT_TRUE(w->IsInitialized());
    }
    EXPECT_TRUE(level->CanWin());
    ExpectNoGameErrors(game, files[i]);
  }
}

TEST(ShippedLevelsTest, TheLevelTesterClearsLevelsOfTheSet) {
  const std::filesystem::path assets = GameHarness::RepoAssets();
  const std::vector<std::string> files = ManifestFiles(assets / "levels");
  ASSERT_GE(files.size(), 100u);
  GameHarness game;
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  // A tutorial level, one where worms block each other, and a large one.
  for (int number : {1, 3, 40}) {
    SCOPED_TRACE(files[static_cast<size_t>(number) - 1]);
    game::GameManager::SetPlayerLevel(number);
    game.Loop()->ChangeState(GameState::LevelLoading);
    ASSERT_TRUE(game.RunUntilPlaying());
    game::Level* level = game.CurrentLevel();
    ASSERT_NE(level, nullptr);
    auto* tester = engine::GameObject::Create("LevelTester")->AddComponent<game::LevelTester>();
    tester->level = level;
    tester->releaseDelay = 0.1f;
    tester->StartTest();
    ASSERT_TRUE(game.RunUntil([&] { return !tester->IsRunning(); }, 6000));
    EXPECT_EQ(tester->UnreleasedCount(), 0);
    EXPECT_TRUE(game.Logs().Contains("Level test finished, unreleased count: 0"));
    ASSERT_TRUE(game.RunUntilState(GameState::LevelCompleted, 1200));
    engine::Destroy(&tester->gameObject());
    game.Logs().Clear();
  }
}

}  // namespace
}  // namespace gametest
