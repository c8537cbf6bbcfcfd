#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/GameServices.h"
#include "game/core/GameSettings.h"
#include "game/core/MainGameServices.h"
#include "game/scenes/Boot.h"
#include "game/scenes/Initializer.h"
#include "game/scenes/RegisterScenes.h"
#include "game/screens/LevelLoadStateController.h"
#include "game/screens/MainGameLoop.h"
#include "game/services/Tidewell.h"
#include "sdk/Services.h"
#include "tests/game/core/FrameTestFixture.h"

using namespace game;

namespace {

const std::filesystem::path kRepoAssets =
    std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path() /
    "assets";

class BootTest : public gametest::FrameTest {
 protected:
  // Ticks until `line` is logged, at most `frames` frames; the frames it took.
  int FramesUntil(const std::string& line, int frames) {
    for (int i = 1; i <= frames; ++i) {
      Frames(1);
      if (logs.Contains(line)) return i;
    }
    return -1;
  }
  int IndexOf(const std::string& text) {
    auto messages = logs.Messages();
    for (size_t i = 0; i < messages.size(); ++i)
      if (messages[i].find(text) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(BootTest, TheFourScenesAreRegistered) {
  RegisterScenes(engine.scenes());
  for (const char* name : {"Start", "CoreScene", "Main", "Meta Islands"})
    EXPECT_TRUE(engine.scenes().IsRegistered(name)) << name;
}

TEST_F(BootTest, ABadSettingsAssetStopsTheBootWithOneLine) {
  testsupport::TempDir assets;
  std::filesystem::create_directories(assets.path() / "settings");
  testsupport::WriteFile(assets.path() / "settings" / "GameSettings.json", R"({"format": 1})");
  BootResult r = Boot(engine, {assets.path()});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("GameSettings.json: field 'wormData': the field is missing"),
            std::string::npos)
      << r.error;
  EXPECT_FALSE(engine.scenes().IsRegistered("Start"));
  Frames(2);
  EXPECT_EQ(engine::FindObjectOfType<Initializer>(), nullptr);
}

TEST_F(BootTest, AMissingCameraAssetAlsoStopsTheBoot) {
  testsupport::TempDir assets;
  std::filesystem::create_directories(assets.path() / "settings");
  std::filesystem::copy_file(kRepoAssets / "settings" / "GameSettings.json",
                             assets.path() / "settings" / "GameSettings.json");
  std::filesystem::copy(kRepoAssets / "levels", assets.path() / "levels",
                        std::filesystem::copy_options::recursive);
  // The challenges the settings list name their rewards.
  std::filesystem::copy(kRepoAssets / "rewards", assets.path() / "rewards");
  BootResult r = Boot(engine, {assets.path()});
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("CameraSettings.json: the file is missing"), std::string::npos) << r.error;
}

// From "CoreScene" on, without the kit: the game manager brings "Main" in and
// the machine enters level loading. With no level listed, the built-in level is
// played (and that is logged), so play begins in the same frame.
TEST_F(BootTest, CoreSceneBringsMainAndTheMachineEntersLevelLoading) {
  auto settings = std::make_shared<GameSettings>();
  RegisterScenes(engine.scenes(), {settings, nullptr});
  engine.scenes().LoadSceneAsync("CoreScene", engine::LoadSceneMode::Single);
  ASSERT_GT(FramesUntil("MAIN_GAME_LOOP::: Starting -> LevelLoading", 10), 0);

  GameManager* gm = GameManager::Instance();
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(gm->GetGameSettings(), settings.get());
  EXPECT_EQ(GameServices::Instance()->GetService<IGameSettingsProvider>(), gm);
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Main");
  auto* levelLoad = MainGameServices::Instance()->GetService<LevelLoadStateController>();
  ASSERT_NE(levelLoad, nullptr);
  EXPECT_TRUE(logs.Contains("LEVEL_LOAD::: Entered level loading for player level 1"));
  EXPECT_TRUE(logs.Contains("MAIN_GAME_LOOP::: LevelLoading -> Playing"));
  EXPECT_EQ(GameManager::State(), GameState::Playing);
  EXPECT_TRUE(logs.Contains("LEVEL_LOAD::: The level list is empty; the built-in level is played",
                            engine::LogLevel::Error));
}

// The whole start: the kit comes up, the A/B tests start, "CoreScene" and then
// "Main" load one switch at a time, and the machine enters level loading.
TEST_F(BootTest, TheRealStartUpReachesLevelLoading) {
  sdk::Services::Install(engine, sdk::ServicesConfig{});
  BootResult r = Boot(engine, {kRepoAssets});
  ASSERT_TRUE(r.ok) << r.error;
  // A minute of game time at most; the stand-ins answer within seconds.
  ASSERT_GT(FramesUntil("MAIN_GAME_LOOP::: Starting -> LevelLoading", 3600), 0);

  const int ready = IndexOf("TW--> Tidewell ready.");
  const int abStart = IndexOf("-------------- AB Test_start ---------------------");
  const int loop = IndexOf("MAIN_GAME_LOOP::: Starting -> LevelLoading");
  ASSERT_GE(ready, 0);
  EXPECT_GE(abStart, 0);
  EXPECT_LT(abStart, ready);  // the kit starts the tests just before its ready call
  EXPECT_LT(ready, loop);
  EXPECT_EQ(logs.Count("-------------- AB Test_start ---------------------"), 2u);
  EXPECT_NE(engine.scenes().GetSceneByName("CoreScene"), nullptr);
  EXPECT_EQ(engine.scenes().GetSceneByName("Start"), nullptr);
  EXPECT_EQ(engine.scenes().GetActiveScene()->name(), "Main");
  EXPECT_FALSE(logs.Contains("GM:: Scene load failed"));
}

}  // namespace
