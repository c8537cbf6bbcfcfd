// The first ten shipped levels, played headless through the player's path:
// the bot taps worms whose way out is free, where the camera shows them, and
// turns the level when it shows none.
#include <gtest/gtest.h>

#include "engine/storage/KeyValueStore.h"
#include "game/core/GameManager.h"
#include "game/core/GameSettings.h"
#include "game/puzzle/Level.h"
#include "tests/game/harness/GameHarness.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;

TEST(PlayLevelsScenario, TheFirstTenShippedLevelsArePlayedThroughTheTapPath) {
  GameHarness game;
  ASSERT_TRUE(game.ok()) << game.BootError();
  auto settings = game::GameSettings::Load(game.AssetsDir() / "settings" / "GameSettings.json",
                                           game.AssetsDir() / "levels");
  ASSERT_TRUE(settings) << settings.error;
  ASSERT_GE(settings.value.LevelDatas().size(), 10u);

  std::string previous;
  for (int number = 1; number <= 10; ++number) {
    SCOPED_TRACE("level " + std::to_string(number));
    ASSERT_TRUE(game.RunUntilPlaying());
    game::Level* level = game.CurrentLevel();
    ASSERT_NE(level, nullptr);
    auto file = game::LoadLevelFile(settings.value.LevelDatas()[number - 1].path);
    ASSERT_TRUE(file) << file.error;
    EXPECT_EQ(level->Name(), file.value.name);
    const int worms = static_cast<int>(file.value.worms.size());
    ASSERT_EQ(level->TotalWormCount(), worms);
    EXPECT_EQ(game::GameManager::PlayerLevel(), number);
    if (!previous.empty()) {
      // The level before was unloaded: its record is back to zeros.
      nlohmann::json old = game.ReadLevelState(previous);
      ASSERT_TRUE(old.is_object()) << previous;
      EXPECT_EQ(old["movedCount"], 0);
      EXPECT_EQ(old["isCompleted"], false);
    }

    ASSERT_TRUE(game.PlayCurrentLevel()) << level->CurrentWormCount() << " worms left";
    EXPECT_EQ(game::GameManager::PlayerLevel(), number + 1);
    // One tap per worm: the bot only taps free worms.
    EXPECT_EQ(level->MovedCount(), worms);
    EXPECT_EQ(level->MovesLeft(), level->MaxMoveCount() - worms);
    EXPECT_EQ(level->CurrentWormCount(), 0);

    nlohmann::json saved = game.ReadLevelState(file.value.name);
    ASSERT_TRUE(saved.is_object());
    EXPECT_EQ(saved["movedCount"], worms);
    ASSERT_EQ(saved["wormDistances"].size(), static_cast<size_t>(worms));
    for (const auto& d : saved["wormDistances"]) EXPECT_EQ(d, -1.0);

    // Level 6 opens with the moves pop-up, which holds play until it is closed; from level 8
    // a special worm's balls are shot into the painting before the complete screen.
    const std::vector<GameState> expected =
        number == 6 || number >= 8
            ? std::vector<GameState>{GameState::LevelLoading, GameState::Playing, GameState::Paused,
                                     GameState::Playing, GameState::LevelCompleted}
            : std::vector<GameState>{GameState::LevelLoading, GameState::Playing,
                                     GameState::LevelCompleted};
    EXPECT_EQ(game.StateTrace(), expected);
    EXPECT_EQ(game.Store().GetInt("level_", 0), number + 1);
    previous = file.value.name;
    game.ClearStateTrace();
    ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  }
  // The kit's own start-up lines ("TW-> ") are the kit's business.
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Error))
    if (!line.starts_with("TW-> ")) ADD_FAILURE() << line;
}

}  // namespace
}  // namespace gametest
