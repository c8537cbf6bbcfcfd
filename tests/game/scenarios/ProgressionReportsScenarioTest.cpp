// The level-progression reports of a run, as the dashboards receive them:
// a lost level, a give-up and its restart, moves granted, then the win and
// the next level's start, in that order, each under the player level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameManager.h"
#include "game/puzzle/Level.h"
#include "sdk/CallLog.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using H = GameHarness;

// The level reports of the run: progression events as "<status> <id>", and
// the restart, extra-move and life-loss design events by their ids.
std::vector<std::string> LevelReports(GameHarness& game) {
  std::vector<std::string> out;
  for (const auto& r : game.Calls().Records()) {
    if (r.service != "analytics") continue;
    if (r.name == "progression") {
      const std::string id = r.args["id"];
      if (id != "level_000") out.push_back(std::string(r.args["status"]) + " " + id);
    } else if (r.name == "design") {
      const std::string id = r.args["id"];
      if (id.starts_with("restart:") || id.starts_with("extra_move:") ||
          id.starts_with("Life_lose:"))
        out.push_back(id);
    }
  }
  return out;
}

TEST(ProgressionReportsScenario, EveryStartLossRestartAndWinIsReportedInOrder) {
  HarnessOptions options;
  options.levels = {H::MakeLevel("Level_Moves", levels::StayingPair()),
                    H::MakeLevel("Level_Next", levels::StayingPair())};
  options.prefs = {{"level_", 6}, {"extra_move_reward", 1}};
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();

  ASSERT_TRUE(LoseTheLevel(game));
  ASSERT_TRUE(TapButton(game, "GiveUpButton"));
  ASSERT_TRUE(LoseTheLevel(game));
  ASSERT_TRUE(TapButton(game, "ExtraMoveButton"));
  ASSERT_TRUE(game.RunUntilPlaying(600));
  ASSERT_TRUE(game.PlayCurrentLevel());
  EXPECT_EQ(game::GameManager::PlayerLevel(), 7);
  ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  ASSERT_TRUE(game.RunUntilPlaying());

  // The win is reported under the level just won: the player level rises
  // after every other listener of the completion.
  const std::vector<std::string> expected = {
      "start level_006",
      "fail level_006",
      "Life_lose:level_ 006:lose",
      "restart:level_006:play_Level_Moves",
      "start level_006",
      "fail level_006",
      "extra_move:level_006:worm_000:xmove_001",
      "complete level_006",
      "start level_007",
  };
  EXPECT_EQ(LevelReports(game), expected);
  // The whole start and play log no error, the kit's start included.
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Error))
    ADD_FAILURE() << line;
}

}  // namespace
}  // namespace gametest
