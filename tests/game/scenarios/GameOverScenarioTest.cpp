// The result-screen variants played through as a player would, in one data
// directory: with the game-over screens a lost level is replayed, lost again
// and saved with 20 coin-paid moves; started again with the star screens,
// levels 7 to 21 are won one after another, level 11 is given up once and
// then skipped by a video, and level 20 asks for a review. services.jsonl
// holds every level's start, loss and win in the order they happened.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/economy/CoinManager.h"
#include "game/economy/LivesManager.h"
#include "game/puzzle/Level.h"
#include "game/screens/AppReviewHandler.h"
#include "game/screens/GameOverController.h"
#include "game/screens/InfiniteProgressBar.h"
#include "game/screens/MainGameLoop.h"
#include "game/screens/SkipButton.h"
#include "game/screens/StarLevelControllers.h"
#include "game/ui/UIPanelAnimation.h"
#include "sdk/ServicesConfig.h"
#include "tests/game/scenarios/ScenarioLevels.h"
#include "tests/game/scenarios/ScreenSteps.h"

namespace gametest {
namespace {

using game::GameState;
using game::scenes::MainScreens;
using H = GameHarness;

template <class Screen>
Screen* FindScreen() {
  for (auto& ref : game::MainGameLoop::Instance()->stateControllers)
    if (auto* c = dynamic_cast<Screen*>(ref.get())) return c;
  return nullptr;
}

std::string Id(int n) {
  std::string digits = std::to_string(n);
  return "level_" + std::string(3 - digits.size(), '0') + digits;
}

// The staying pair (which can be lost by tapping its blocked worm) and eight
// free worms in rows to the left of it: ten worms.
game::LevelFile PairAndRows(const std::string& name) {
  std::vector<game::LevelFileWorm> worms = levels::StayingPair();
  for (float y : {-12.0f, -9.0f, -6.0f, -3.0f, 3.0f, 6.0f, 9.0f, 12.0f})
    worms.push_back(H::StraightWorm({-5, y, 0}, {-1, 0, 0}));
  return H::MakeLevel(name, std::move(worms));
}

// Levels 1 to 21: the staying pair at 6, the ten worms at 11, one free worm elsewhere.
std::vector<game::LevelFile> TwentyOneLevels() {
  std::vector<game::LevelFile> out;
  for (int n = 1; n <= 21; ++n) {
    const std::string name = "Level_" + std::to_string(n);
    if (n == 6)
      out.push_back(H::MakeLevel(name, levels::StayingPair()));
    else if (n == 11)
      out.push_back(PairAndRows(name));
    else
      out.push_back(H::MakeLevel(name, {H::StraightWorm({0, 0, 0}, {0, 1, 0}, 3)}));
  }
  return out;
}

// The level reports written to services.jsonl: progression as "<status> <id>",
// and the skip, restart, extra-move and life-loss design events by their ids.
std::vector<std::string> JsonlReports(GameHarness& game) {
  std::vector<std::string> out;
  std::ifstream in(game.DataDir() / sdk::ServicesConfig::kLogFileName);
  std::string line;
  while (std::getline(in, line)) {
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object() || j.value("service", "") != "analytics") continue;
    const std::string call = j.value("call", "");
    const std::string id = j.value("id", "");
    if (call == "progression" && id != "level_000") {
      out.push_back(j.value("status", "") + " " + id);
    } else if (call == "design") {
      for (const char* prefix : {"skip:", "restart:", "extra_move:", "Life_lose:"})
        if (id.starts_with(prefix)) out.push_back(id);
    }
  }
  return out;
}

void ExpectNoErrorLine(GameHarness& game) {
  for (const std::string& line : game.Logs().Messages(engine::LogLevel::Error))
    ADD_FAILURE() << line;
}

// Wins the one-worm level in play on the star screen and goes on to the next.
void WinOnTheStarScreen(GameHarness& game) {
  ASSERT_TRUE(game.RunUntilPlaying());
  ASSERT_TRUE(game.PlayCurrentLevel());
  ASSERT_TRUE(TapButton(game, "StarLevelNextButton", 1200));
}

TEST(GameOverScenario, GameOverScreensThenStarScreensFromLevelSixToTwentyOne) {
  HarnessOptions options;
  options.levels = TwentyOneLevels();
  options.prefs = {{"level_", 6}, {"levelIdx_", 5}, {"CurrentLives", 5}};
  options.screens = MainScreens::GameOver;
  options.servicesLog = true;
  GameHarness game(options);
  ASSERT_TRUE(game.ok()) << game.BootError();
  ASSERT_TRUE(game.RunUntilPlaying());
  game::CoinManager::Instance()->SetCoinCount(700);

  // ---- the game-over screens ----
  ASSERT_TRUE(LoseTheLevel(game));
  auto* gameOver = FindScreen<game::GameOverController>();
  ASSERT_NE(gameOver, nullptr);
  ASSERT_TRUE(gameOver->gameObject().activeSelf());
  game.RunSeconds(2.1);
  for (const auto& item : gameOver->sequenceItems)
    EXPECT_TRUE(item->gameObject().activeSelf()) << "all three revealed after 2 s";
  ASSERT_TRUE(TapButton(game, "GameOverReplayButton"));
  ASSERT_TRUE(LoseTheLevel(game));
  ASSERT_TRUE(TapButton(game, "GameOverExtraMoveButton"));
  ASSERT_TRUE(game.RunUntilPlaying(600));
  EXPECT_EQ(game.CurrentLevel()->MovesLeft(), 20);
  EXPECT_EQ(game::CoinManager::Instance()->CoinCount(), 100);
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 5) << "a replay takes no life";
  ASSERT_TRUE(game.PlayCurrentLevel());
  ASSERT_TRUE(TapButton(game, "LevelCompleteNextButton"));
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game::GameManager::PlayerLevel(), 7);
  EXPECT_EQ(JsonlReports(game), (std::vector<std::string>{
                                    "start level_006",
                                    "fail level_006",
                                    "restart:level_006:play_Level_6",
                                    "start level_006",
                                    "fail level_006",
                                    "extra_move:level_006:worm_000:xmove_001",
                                    "complete level_006",
                                    "start level_007",
                                }));
  ExpectNoErrorLine(game);

  // ---- started again with the star screens ----
  game.SetScreens(MainScreens::Star);
  game.Restart();
  ASSERT_TRUE(game.ok()) << game.BootError();
  std::vector<std::string> expected;
  for (int n = 7; n <= 10; ++n) {
    WinOnTheStarScreen(game);
    expected.push_back("start " + Id(n));
    expected.push_back("complete " + Id(n));
  }

  // Level 11: out of moves, given up (a life), then skipped by a video.
  ASSERT_TRUE(LoseTheLevel(game));
  ASSERT_TRUE(TapButton(game, "StarGiveUpButton"));
  ASSERT_TRUE(game.RunUntilPlaying(600));
  EXPECT_EQ(game::LivesManager::Instance()->CurrentLives(), 4);
  auto* skip = engine::FindObjectOfType<game::SkipButton>(true);
  ASSERT_NE(skip, nullptr);
  game::Level* level = game.CurrentLevel();
  while (!skip->isShown) {
    ASSERT_GT(level->CurrentWormCount(), 3) << "no skip offered at 3 of 10 worms left";
    const int before = level->CurrentWormCount();
    ASSERT_TRUE(game.TapAFreeWorm());
    ASSERT_TRUE(game.RunUntil([&] { return level->CurrentWormCount() < before; }, 600));
    game.RunFrames(2);
  }
  EXPECT_EQ(level->CurrentWormCount(), 3);
  ASSERT_TRUE(TapButton(game, "SkipButton"));
  ASSERT_TRUE(game.RunUntilState(GameState::LevelCompleted, 600));
  auto* starComplete = FindScreen<game::StarLevelCompleteController>();
  ASSERT_NE(starComplete, nullptr);
  const int pointsBefore = starComplete->progressBar->CurrentPoints();
  const int movesLeft = level->MovesLeft();
  ASSERT_GT(movesLeft, 0);
  EXPECT_TRUE(game.RunUntil(
      [&] { return starComplete->progressBar->CurrentPoints() - pointsBefore == movesLeft; }, 600))
      << "the moves left fill the points bar";
  ASSERT_TRUE(TapButton(game, "StarLevelNextButton"));
  // The star give-up takes its life without a life-loss report (that is the
  // level-fail screen's) and without a restart event.
  for (const char* report : {"start level_011", "fail level_011", "start level_011",
                             "skip:level_011:null:play_Level_11", "complete level_011"})
    expected.push_back(report);

  for (int n = 12; n <= 19; ++n) {
    WinOnTheStarScreen(game);
    expected.push_back("start " + Id(n));
    expected.push_back("complete " + Id(n));
  }

  // Level 20 asks for a review before its play; the thanks, then play.
  auto* review = engine::FindObjectOfType<game::AppReviewHandler>(true);
  ASSERT_NE(review, nullptr);
  ASSERT_TRUE(game.RunUntil(
      [&] {
        return review->reviewPanel->gameObject().activeInHierarchy() &&
               review->reviewPanel->IsShown();
      },
      600))
      << "no review panel at level 20";
  EXPECT_EQ(game::GameManager::PlayerLevel(), 20);
  ASSERT_TRUE(TapButton(game, "ReviewContinueButton"));
  ASSERT_TRUE(TapButton(game, "ThankYouContinueButton"));
  WinOnTheStarScreen(game);
  expected.push_back("start level_020");
  expected.push_back("complete level_020");
  ASSERT_TRUE(game.RunUntilPlaying());
  EXPECT_EQ(game::GameManager::PlayerLevel(), 21);
  expected.push_back("start level_021");

  EXPECT_EQ(JsonlReports(game), expected);
  EXPECT_EQ(game.Store().GetInt("review_shown", 0), 1);
  ExpectNoErrorLine(game);
}

}  // namespace
}  // namespace gametest
